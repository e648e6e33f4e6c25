// The one GoogleTest main of the Qt tests: a QApplication for the whole binary, on the offscreen
// platform, or, built with ABACOR_TEST_ON_XVFB, on a private Xvfb started for the binary.
// Listing the tests (discovery at build time) needs no display either way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "tests/support/xvfb_server.h"

int main(int argc, char** argv) {
    bool listing = false;
    for (int i = 1; i < argc; ++i) listing |= std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
    abacor::testing::XvfbServer xvfb;
#if ABACOR_TEST_ON_XVFB
    if (!listing) {
        if (!xvfb.start()) {
            std::fprintf(stderr, "cannot start Xvfb\n");
            return 1;
        }
        qputenv("DISPLAY", xvfb.display().c_str());
        qputenv("QT_QPA_PLATFORM", "xcb");
        // The tray is found through X11 (XEMBED), not through a session bus.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
#endif
    // The window writes its tape into the user's data folder: never the real one from a test.
    QTemporaryDir data_home;
    qputenv("XDG_DATA_HOME", data_home.path().toLocal8Bit());
    // Nor its remembered choices into the user's settings folder.
    QTemporaryDir config_home;
    qputenv("XDG_CONFIG_HOME", config_home.path().toLocal8Bit());
    if (listing || qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int result = 0;
    {
        QApplication app(argc, argv);
        testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    xvfb.stop();
    return result;
}
