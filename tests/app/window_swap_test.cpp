// F2 between the main window and the expression window, as the program composes them.
#include "app/window_swap.h"

#include <gtest/gtest.h>

#include <QSystemTrayIcon>
#include <QTest>

#include "expr/window/bds.h"
#include "tests/mainwin/window/main_window_fixture.h"

namespace abacor {
namespace {

using WindowSwapTest = MainWindowFixture;

TEST_F(WindowSwapTest, F2SwapsWithTheExpressionWindowAndBack) {
    open(true);
    WindowSwap swap(*window_);
    EXPECT_EQ(swap.expression_window(), nullptr);  // not created at start
    type("9-4");
    for (int round = 0; round < 2; ++round) {
        key(Qt::Key_F2);
        BDS* bds = swap.expression_window();
        ASSERT_NE(bds, nullptr);
        EXPECT_TRUE(bds->isVisible());
        EXPECT_FALSE(window_->isVisible());
        EXPECT_EQ(window_->tray_icon(), nullptr);
        QTest::keyClick(bds->windowHandle(), Qt::Key_F2);
        EXPECT_FALSE(bds->isVisible());
        EXPECT_TRUE(window_->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([this] { return window_->tray_icon() != nullptr; }));
        EXPECT_EQ(window_->findChildren<QSystemTrayIcon*>().size(), 1);
    }
    EXPECT_EQ(window_->calculator().fields().Accumulator.text_form(), "9");
}

}  // namespace
}  // namespace abacor
