// Closing the window ends the program only when no other window is open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "expr/window/bds.h"

namespace {

// Runs the event loop, closes `window` from inside it, and returns the loop's exit code:
// 0 if the application quit by itself, 7 if it was still running 300 ms later.
int close_inside_the_loop(QWidget& window) {
    QTimer::singleShot(0, &window, [&window] { window.close(); });
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, [] { QApplication::exit(7); });
    timeout.start(300);
    return QApplication::exec();
}

TEST(BDSQuit, CloseBoxEndsTheProgramOnlyWhenAlone) {
    ASSERT_TRUE(QApplication::quitOnLastWindowClosed());
    {
        QWidget other;
        other.show();
        abacor::BDS window;
        window.show();
        EXPECT_EQ(close_inside_the_loop(window), 7);
    }
    {
        // The swap: the window closes first and the other opens in the same handler.
        QWidget other;
        abacor::BDS window;
        QObject::connect(&window, &abacor::BDS::swapRequested, [&] {
            window.close();
            other.show();
        });
        window.show();
        QTimer::singleShot(0, &window, [&window] { emit window.swapRequested(); });
        QTimer::singleShot(300, [] { QApplication::exit(7); });
        EXPECT_EQ(QApplication::exec(), 7);
        EXPECT_TRUE(other.isVisible());
    }
    {
        abacor::BDS window;
        window.show();
        EXPECT_EQ(close_inside_the_loop(window), 0);
    }
}

}  // namespace
