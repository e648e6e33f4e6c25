// F2 on two side-by-side monitors: each window opens on the monitor the other was on, centred
// there as it opens on a single one.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "app/window_swap.h"
#include "expr/window/bds.h"
#include "tests/mainwin/window/main_window_fixture.h"

namespace abacor {
namespace {

using WindowSwapScreens = MainWindowFixture;

QScreen* screen_named(const char* name) {
    for (QScreen* s : QGuiApplication::screens()) {
        if (s->name() == QLatin1String(name)) return s;
    }
    return nullptr;
}

TEST_F(WindowSwapScreens, EachWindowOpensOnTheMonitorTheOtherWasOn) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the test's two screens are not set up";
    WindowSwap swap(*window_);
    for (const char* name : {"right", "left", "right"}) {
        SCOPED_TRACE(name);
        QScreen* monitor = screen_named(name);
        ASSERT_NE(monitor, nullptr);
        // The calculator dragged onto this monitor.
        window_->move(monitor->geometry().topLeft() + QPoint(100, 100));
        ASSERT_EQ(window_->screen(), monitor);

        key(Qt::Key_F2);
        BDS* bds = swap.expression_window();
        ASSERT_NE(bds, nullptr);
        ASSERT_TRUE(bds->isVisible());
        EXPECT_EQ(bds->screen(), monitor);
        EXPECT_EQ(bds->frameGeometry().center(), monitor->availableGeometry().center());

        QTest::keyClick(bds->windowHandle(), Qt::Key_F2);
        ASSERT_TRUE(window_->isVisible());
        EXPECT_EQ(window_->screen(), monitor);
        EXPECT_EQ(window_->frameGeometry().center(), monitor->geometry().center());
    }
}

}  // namespace
}  // namespace abacor
