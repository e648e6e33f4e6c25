// The window out of sight: only the sliver at its edge shows; it takes every press without
// handing it to a control, hands the keys on, and the help key brings the window out, wide.
#include "tests/mainwin/window/window_fixture.h"

namespace abacor::testing {
namespace {

class OutOfSight : public WindowFixture {
  protected:
    // Docked at the top and hidden across the bottom strip: the window is out of sight and
    // only the sliver shows.
    void hide_at_top() {
        drag_window_to(control("L_Logo"), screen().topLeft() + QPoint(150, 4));
        ASSERT_EQ(position(), screen().topLeft() + QPoint(150, 0));
        hover(control("Cmd_5"));
        hover(control("Pic_xia"));
        ASSERT_FALSE(window_->isVisible());
        ASSERT_EQ(on_screen(),
                  QRect(screen().topLeft() + QPoint(150, 0), QSize(window_shown_width_, 3)));
    }
    QRect shown() const {
        return QRect(screen().topLeft() + QPoint(150, 0),
                     QSize(window_shown_width_, px(twips::kNormalHeight)));
    }
    int window_shown_width_ = px(twips::kNarrowWidth);
};

// L_Exit lies along the top edge of the shown window, under the sliver: neither the press that
// touches the sliver nor a click right after the window came back under the pointer may close
// the program or press anything.
TEST_F(OutOfSight, APressOnTheSliverReachesNoControlAndBringsTheWindowBack) {
    ASSERT_NO_FATAL_FAILURE(hide_at_top());
    const QPoint on_exit =
        screen().topLeft() + QPoint(150 + control("L_Exit")->geometry().center().x(), 1);
    QTest::mouseClick(sliver(), Qt::LeftButton, {}, sliver()->mapFromGlobal(on_exit));
    QTest::qWait(0);
    EXPECT_EQ(on_screen(), shown());
    EXPECT_TRUE(window_->isVisible()) << "the click closed the window";

    // Touched by the pointer alone, then clicked where the sliver was, now over L_Exit.
    ASSERT_NO_FATAL_FAILURE(hide_at_top());
    hover_at(on_exit);
    ASSERT_EQ(on_screen(), shown());
    QWidget* exit = control("L_Exit");
    QTest::mouseClick(exit, Qt::LeftButton, {}, exit->mapFromGlobal(on_exit));
    EXPECT_TRUE(window_->isVisible()) << "the click closed the window";
    EXPECT_TRUE(sliver()->isHidden());

    // Once the pointer has left the band, L_Exit and the keys take their clicks again.
    QTest::mouseClick(control("Cmd_7"), Qt::LeftButton);
    EXPECT_EQ(display(), QStringLiteral("7"));
    QTest::mouseClick(exit, Qt::LeftButton, {}, exit->mapFromGlobal(on_exit));
    EXPECT_FALSE(window_->isVisible()) << "L_Exit lost its click for good";
}

// The keys typed while the window is out of sight are the calculator's.
TEST_F(OutOfSight, KeysTypedOutOfSightReachTheCalculator) {
    ASSERT_NO_FATAL_FAILURE(hide_at_top());
    QTest::keyClick(sliver()->windowHandle(), '4');
    QTest::keyClick(sliver()->windowHandle(), '2');
    EXPECT_EQ(display(), QStringLiteral("42"));
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(OutOfSight, TheHelpKeyBringsAHiddenWindowOutWideAndItStaysOut) {
    ASSERT_NO_FATAL_FAILURE(hide_at_top());
    QTest::keyClick(sliver()->windowHandle(), Qt::Key_F1);
    EXPECT_EQ(window_->frameGeometry(),
              QRect(screen().topLeft() + QPoint(150, 0),
                    QSize(px(twips::kWideWidth), px(twips::kNormalHeight))));
    hover(control("Pic_xia"));
    EXPECT_EQ(window_->frameGeometry().topLeft(), screen().topLeft() + QPoint(150, 0));
}

}  // namespace
}  // namespace abacor::testing
