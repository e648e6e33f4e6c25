// Chinese whatever the locale (the test runs under C.UTF-8 and ja_JP.UTF-8): Han characters of
// every kind of text come from a Simplified Chinese face, drawn without a locale's language
// forms; Qt's own standard texts are Chinese; number formatting is the locale's as before.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGlyphRun>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>

#include "expr/window/bds.h"
#include "tests/mainwin/window/main_window_fixture.h"

namespace abacor {
namespace {

const QString kHan = QStringLiteral("复直启化骨");

// The faces a text is drawn from in `font`.
QStringList faces(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList names;
    for (const QGlyphRun& run : layout.glyphRuns()) names << run.rawFont().familyName();
    return names;
}

QImage drawn(const QFont& font, const QString& text) {
    QImage image(160, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(4, 30, text);
    return image;
}

using ChineseTextsTest = MainWindowFixture;

TEST_F(ChineseTextsTest, HanFromASimplifiedChineseFaceInEveryKindOfText) {
    window_->ensure_information_area();
    BDS expression;
    struct Sample {
        const char* what;
        QFont font;
    };
    const Sample samples[] = {
        {"default (tabs, panels, check boxes)", control("L_SM")->font()},
        {"tooltips", QToolTip::font()},
        {"menus", QApplication::font("QMenu")},
        {"message boxes", QApplication::font("QMessageBox")},
        {"Tahoma", control("Label5")->font()},
        {"Arial", control("Combo_Cut")->font()},
        {"宋体", control("Label7")->font()},
        {"expression window, Tahoma", expression.findChild<QWidget*>("L_sin")->font()},
        {"expression window, check box", expression.findChild<QWidget*>("C_AutoCopy")->font()},
    };
    for (const Sample& s : samples) {
        const QStringList names = faces(s.font, kHan);
        ASSERT_FALSE(names.isEmpty()) << s.what;
        for (const QString& name : names) {
            EXPECT_TRUE(name.endsWith(QLatin1String(" SC"), Qt::CaseInsensitive))
                << s.what << " draws Han from " << name.toStdString();
        }
        // The face's own (Simplified Chinese) forms, whatever language the locale would give
        // the shaper: the same pixels as the face drawn without shaping.
        QFont plain(names.first());
        plain.setPointSizeF(s.font.pointSizeF());
        plain.setWeight(s.font.weight());
        plain.setStyleStrategy(QFont::PreferNoShaping);
        EXPECT_TRUE(drawn(s.font, kHan) == drawn(plain, kHan)) << s.what;
    }
}

TEST(ChineseTexts, ErrorBoxSaysQueDingAndContextMenusAreChinese) {
    BDS::set_default_error_box({});  // the real message box
    BDS window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* box = window.findChild<QLineEdit*>("T_BDS");
    box->setText("1//2");
    QStringList buttons;
    QTimer::singleShot(0, [&] {
        if (auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            for (QAbstractButton* b : message->buttons()) buttons << b->text();
            message->close();
        }
    });
    window.Cmd_BDS_Click();
    EXPECT_EQ(buttons, QStringList{QStringLiteral("确定")});

    std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
    QString texts;
    for (QAction* a : menu->actions()) texts += a->text() + u' ';
    for (const char* word : {"撤销", "剪切", "复制", "粘贴", "删除", "全选"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(word)))
            << word << " in " << texts.toStdString();
    }
}

}  // namespace
}  // namespace abacor
