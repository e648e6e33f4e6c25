// GoogleTest main for the X11 tests: a private Xvfb for the whole binary, then one QApplication
// on it. Listing the tests (test discovery at build time) needs no display.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mainwin/fonts.h"
#include "tests/support/xvfb_server.h"

int main(int argc, char** argv) {
    bool listing = false;
    for (int i = 1; i < argc; ++i) listing |= std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
    abacor::testing::XvfbServer xvfb;
    if (listing) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        if (!xvfb.start()) {
            std::fprintf(stderr, "cannot start Xvfb\n");
            return 1;
        }
        qputenv("DISPLAY", xvfb.display().c_str());
        qputenv("QT_QPA_PLATFORM", "xcb");
        // The tray is found through X11 (XEMBED), not through a session bus.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        abacor::register_font_substitutions();
        testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    xvfb.stop();
    return result;
}
