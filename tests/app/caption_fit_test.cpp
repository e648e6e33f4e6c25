// Every caption of both windows whole, with the fonts installed here, at the scale the test runs
// at (QT_SCALE_FACTOR 1 and 2): no label, check box, tab, list item or key text is wider than
// the room its control gives it, and no panel line wraps.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "expr/window/bds.h"
#include "mainwin/widgets/display_box.h"
#include "tests/mainwin/window/main_window_fixture.h"

namespace abacor {
namespace {

// The room a control's style gives its text, and the text's advance in the control's font.
struct Caption {
    QString text;
    int room = 0;
};

std::vector<Caption> captions_of(QWidget* w) {
    const QFontMetrics metrics = w->fontMetrics();
    if (qobject_cast<DisplayBox*>(w) != nullptr) return {};  // fitted to its box by itself
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->wordWrap() || label->text().isEmpty()) return {};
        const int room =
            label->contentsRect().width() - 2 * label->margin() - std::max(label->indent(), 0);
        return {{label->text(), room}};
    }
    if (auto* check = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton option;
        option.initFrom(check);
        option.text = check->text();
        const QRect room =
            check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
        return {{check->text(), room.width()}};
    }
    if (auto* key = qobject_cast<QPushButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(key);
        option.text = key->text();
        const QRect room =
            key->style()->subElementRect(QStyle::SE_PushButtonContents, &option, key);
        return {{key->text(), room.width()}};
    }
    if (auto* list = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        const QRect room = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, list);
        std::vector<Caption> items;
        for (int i = 0; i < list->count(); ++i) items.push_back({list->itemText(i), room.width()});
        return items;
    }
    return {};
}

void expect_whole(QWidget* window) {
    int checked = 0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        for (const Caption& c : captions_of(w)) {
            ++checked;
            const int advance = w->fontMetrics().horizontalAdvance(c.text);
            EXPECT_LE(advance, c.room)
                << w->objectName().toStdString() << " \"" << c.text.toStdString() << "\" is cut";
        }
        // A panel breaks lines only where its text does.
        if (auto* panel = qobject_cast<QPlainTextEdit*>(w)) {
            auto* layout =
                qobject_cast<QPlainTextDocumentLayout*>(panel->document()->documentLayout());
            ASSERT_NE(layout, nullptr);
            for (QTextBlock b = panel->document()->begin(); b.isValid(); b = b.next()) {
                ++checked;
                layout->ensureBlockLayout(b);
                EXPECT_EQ(b.layout()->lineCount(), 1)
                    << w->objectName().toStdString() << " wraps \"" << b.text().toStdString()
                    << "\"";
            }
        }
    }
    EXPECT_GT(checked, 10) << window->objectName().toStdString();
}

using CaptionFitTest = MainWindowFixture;

TEST_F(CaptionFitTest, MainWindowNarrowAndWide) {
    window_->ensure_information_area();
    key(Qt::Key_F1);
    QTest::qWait(0);
    // Each panel laid out in turn (a hidden one is laid out when shown).
    for (const char* tab : {"L_SM", "L_KJJ", "L_BQ"}) {
        click(tab);
        QTest::qWait(0);
    }
    for (const char* name : {"T_SM", "T_KJJ", "T_BQ"}) {
        auto* panel = control<QPlainTextEdit>(name);
        panel->show();
        panel->document()->adjustSize();
        QTest::qWait(0);
    }
    expect_whole(window_.get());
}

TEST(CaptionFit, ExpressionWindow) {
    BDS window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    expect_whole(&window);
    // The result label holds at most 15 characters: the widest of them fit too.
    auto* result = window.findChild<QLabel*>("L_BDS");
    for (const char* value : {"-0.888888888888", "-8.8888888E+308"}) {
        result->setText(QString::fromLatin1(value));
        expect_whole(&window);
    }
}

}  // namespace
}  // namespace abacor
