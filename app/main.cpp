// The start routine of Module1: shows the main window and hands over to the event loop.
#include <QApplication>
#include <cstdio>

#include "app/abacor_version.h"
#include "app/command_line.h"
#include "app/platform_choice.h"
#include "app/single_instance.h"
#include "app/start_checks.h"
#include "app/tape_export.h"
#include "app/window_swap.h"
#include "mainwin/fonts/chinese_texts.h"
#include "mainwin/fonts/font_warm_up.h"
#include "mainwin/fonts/fonts.h"
#include "mainwin/window/abacor_window.h"

namespace {

void Module1(abacor::Abacor& main_window) {
    // The common controls need no initialisation under Qt; the window is shown, not modal.
    main_window.Show();
}

}  // namespace

int main(int argc, char* argv[]) {
    // Before the application object: --help and --version must answer without a display.
    const abacor::CommandLineOutcome command =
        abacor::read_command_line(argc, argv, abacor::help_language_of_environment());
    if (command.save_tape) {
        // The tape's folder is named after the program, as in the window.
        QCoreApplication::setApplicationName(QStringLiteral(ABACOR_WINDOW_CLASS));
        const abacor::TapeExport saved = abacor::save_tape(*command.save_tape, command.day,
                                                           abacor::help_language_of_environment());
        std::fputs(saved.err.c_str(), stderr);
        return saved.exit_code;
    }
    if (!command.start) {
        std::fputs(command.out.c_str(), stdout);
        std::fputs(command.err.c_str(), stderr);
        return command.exit_code;
    }
    // The environment is set before any thread exists to read it.
    abacor::choose_platform(argc, argv);  // X11 (XWayland) on a Wayland desktop
    abacor::keep_off_own_session_bus();
    abacor::allow_synthetic_bold_at_any_size();
    // The window class (WM_CLASS) comes from the application name, and the Wayland app id from
    // the desktop file name; the desktop entry's StartupWMClass and file name match them.
    QApplication::setApplicationName(QStringLiteral(ABACOR_WINDOW_CLASS));
    QApplication::setApplicationVersion(QStringLiteral(ABACOR_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(ABACOR_APP_ID));
    abacor::FontConfigWarmUp font_config;  // beside the application object's start-up
    abacor::PlatformStartGuard platform_guard(argc, argv);  // one line, not an abort
    QApplication app(argc, argv);
    platform_guard.end();
    font_config.wait();
    // One calculator per desktop: a later start hands over to the running one.
    abacor::SingleInstance instance;
    if (instance.claim() == abacor::SingleInstance::Outcome::forwarded) return 0;
    abacor::QuitOnSignals quit_on_signals;  // SIGTERM, SIGINT, SIGHUP close in order
    // Before any widget exists: fonts, Qt's standard texts and names, in Chinese.
    abacor::set_up_chinese_texts();
    abacor::Abacor main_window;
    abacor::WindowSwap swap(main_window);  // F2 to the expression window and back
    QObject::connect(&instance, &abacor::SingleInstance::showRequested, &swap,
                     &abacor::WindowSwap::bring_forward);
    Module1(main_window);
    return QApplication::exec();
}
