// GoogleTest main for the window's widget tests: one QApplication, fonts as the program has them.
#include <gtest/gtest.h>

#include <QApplication>

#include "mainwin/fonts.h"

int main(int argc, char** argv) {
    // Test discovery runs the binary without the tests' environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    abacor::register_font_substitutions();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
