// The information area at work: the help key's width and version line (also docked at the
// right edge), the three tabs, and the two links.
#include <QApplication>
#include <QDesktopServices>
#include <QPlainTextEdit>

#include "mainwin/layout/info_texts.h"
#include "tests/mainwin/window/window_fixture.h"
#include "tests/support/open_recorder.h"

namespace abacor::testing {
namespace {

class InformationArea : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        key(Qt::Key_F1);
        QTest::qWait(0);
    }
    QColor text_colour(const char* name) {
        return control(name)->palette().color(QPalette::WindowText);
    }
    // The active tab: marker x, the tab's and the others' colours, the one box shown.
    void expect_active(const char* tab, const char* box, int marker_left) {
        SCOPED_TRACE(tab);
        EXPECT_EQ(control("L_top")->x(), px(marker_left));
        EXPECT_EQ(control("L_top")->y(), px(1680));
        const QColor window_text = QApplication::palette(control(tab)).color(QPalette::WindowText);
        for (const char* other : {"L_SM", "L_KJJ", "L_BQ"}) {
            EXPECT_EQ(text_colour(other),
                      std::string(other) == tab ? window_text : QColor(0, 0, 192))
                << other;
        }
        for (const char* other : {"T_SM", "T_KJJ", "T_BQ"}) {
            EXPECT_EQ(control(other)->isVisibleTo(window_.get()), std::string(other) == box)
                << other;
            EXPECT_EQ(control(other)->geometry(), control("T_SM")->geometry()) << other;
        }
    }
};

TEST_F(InformationArea, TheHelpKeyWidensToTheRightAndShowsTheVersion) {
    const QPoint place = position();
    EXPECT_EQ(window_->width(), px(10500));
    EXPECT_EQ(position(), place);
    EXPECT_EQ(control<QLabel>("L_Ver")->text(), "大众基础语音版 20090601 4.0.128");
    click("Cmd_Help");
    EXPECT_EQ(window_->width(), px(6640));
    EXPECT_EQ(position(), place);
}

TEST_F(InformationArea, DockedAtTheRightEdgeTheWindowStaysFlushWithIt) {
    key(Qt::Key_F1);  // narrow again
    const QRect s = screen();
    drag_window_to(control("L_Logo"), QPoint(s.right() - window_->width() - 10, s.top() + 80));
    ASSERT_TRUE(window_->Docked());
    for (int wide : {10500, 6640, 10500}) {
        key(Qt::Key_F1);
        EXPECT_EQ(window_->width(), px(wide));
        EXPECT_EQ(window_->frameGeometry().right(), s.right());
        EXPECT_EQ(position().y(), s.top() + 80);
    }
    // Docked at the left edge it grows to the right.
    key(Qt::Key_F1);
    drag_window_to(control("L_Logo"), s.topLeft() + QPoint(8, 80));
    ASSERT_EQ(position(), s.topLeft() + QPoint(0, 80));
    key(Qt::Key_F1);
    EXPECT_EQ(window_->width(), px(10500));
    EXPECT_EQ(position(), s.topLeft() + QPoint(0, 80));
}

TEST_F(InformationArea, TabsMoveTheMarkerColourTheTabsAndShowOneText) {
    expect_active("L_SM", "T_SM", 6960);
    const struct {
        const char* tab;
        const char* box;
        int left;
    } steps[] = {{"L_BQ", "T_BQ", 8880},
                 {"L_KJJ", "T_KJJ", 7920},
                 {"L_KJJ", "T_KJJ", 7920},
                 {"L_SM", "T_SM", 6960},
                 {"L_BQ", "T_BQ", 8880}};
    for (const auto& step : steps) {
        click(step.tab);
        expect_active(step.tab, step.box, step.left);
    }
    EXPECT_EQ(control<QPlainTextEdit>("T_KJJ")->toPlainText(), QString::fromUtf8(info::kShortcuts));
    EXPECT_TRUE(control<QPlainTextEdit>("T_BQ")->isReadOnly());
}

TEST_F(InformationArea, AReloadStartsOnTheFirstTabInTheWindowTextColour) {
    click("L_BQ");
    key(Qt::Key_F2);  // away to the expression window...
    ASSERT_FALSE(window_->isVisible());
    window_->Show();  // ...and back: the load step again
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    EXPECT_EQ(window_->width(), px(6640));
    expect_active("L_SM", "T_SM", 6960);
}

TEST_F(InformationArea, TheLinksOpenTheirTargetsWithThePenPointer) {
    EXPECT_EQ(control<QLabel>("L_Web")->text(), QString::fromUtf8(info::kWebAddress) + "     ");
    EXPECT_EQ(control<QLabel>("L_Email")->text(), QString::fromUtf8(info::kWebDomain) + "        ");
    EXPECT_EQ(control("L_Web")->toolTip(), "点击访问网站获得最新相关消息");
    EXPECT_EQ(control("L_Email")->toolTip(), "点击将用SMTP方式给作者发送电子邮件");
    for (const char* link : {"L_Web", "L_Email"}) {
        EXPECT_EQ(control(link)->cursor().shape(), Qt::BitmapCursor) << link;
        EXPECT_EQ(control(link)->cursor().hotSpot(), QPoint(2, 3)) << link;
    }

    OpenRecorder desktop;
    for (const char* scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(scheme, &desktop, "open");
    click("L_Web");
    // No community item beside the test program: nothing is asked, nothing is shown.
    click("L_Email");
    for (const char* scheme : {"http", "https", "file"}) QDesktopServices::unsetUrlHandler(scheme);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0], QUrl(QString::fromUtf8(info::kWebAddress)));
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->inherits("QMessageBox"));
}

}  // namespace
}  // namespace abacor::testing
