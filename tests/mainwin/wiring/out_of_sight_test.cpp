// The window out of sight: shrunk to the sliver at its edge, which takes every press without
// handing it to a key, and which the keyboard's help key brings out again, wide.
#include "tests/mainwin/wiring/window_fixture.h"

namespace abacor::testing {
namespace {

class OutOfSight : public WindowFixture {
  protected:
    // Docked at the top and hidden across the bottom strip.
    void hide_at_top() {
        drag_window_to(control("L_Logo"), screen().topLeft() + QPoint(150, 4));
        ASSERT_EQ(position(), screen().topLeft() + QPoint(150, 0));
        hover(control("Cmd_5"));
        hover(control("Pic_xia"));
        ASSERT_EQ(window_->frameGeometry(),
                  QRect(screen().topLeft() + QPoint(150, 0), QSize(window_shown_width_, 3)));
    }
    int window_shown_width_ = px(twips::kNarrowWidth);
};

TEST_F(OutOfSight, APressOnTheSliverReachesNoKeyAndBringsTheWindowBack) {
    // L_Exit lies along the top edge of the shown window: the press that touches the sliver
    // there must not close the program, nor may a key under it be pressed.
    ASSERT_NO_FATAL_FAILURE(hide_at_top());
    const QPoint on_exit = control("L_Exit")->geometry().center();
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, QPoint(on_exit.x(), 1));
    QTest::qWait(0);
    EXPECT_EQ(window_->frameGeometry().topLeft(), screen().topLeft() + QPoint(150, 0));
    EXPECT_EQ(window_->height(), px(twips::kNormalHeight));
    EXPECT_TRUE(window_->isVisible()) << "the click closed the window";
    // Touched once more, the window stays out and a key there takes its click again.
    QTest::mouseClick(control("Cmd_7"), Qt::LeftButton);
    EXPECT_EQ(display(), QStringLiteral("7"));
}

TEST_F(OutOfSight, TheHelpKeyBringsAHiddenWindowOutWideAndItStaysOut) {
    ASSERT_NO_FATAL_FAILURE(hide_at_top());
    key(Qt::Key_F1);
    EXPECT_EQ(window_->frameGeometry(),
              QRect(screen().topLeft() + QPoint(150, 0),
                    QSize(px(twips::kWideWidth), px(twips::kNormalHeight))));
    hover(control("Pic_xia"));
    EXPECT_EQ(window_->frameGeometry().topLeft(), screen().topLeft() + QPoint(150, 0));
}

}  // namespace
}  // namespace abacor::testing
