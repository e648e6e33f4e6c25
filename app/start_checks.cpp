#include "app/start_checks.h"

#include <QApplication>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app/platform/start_platform.h"

namespace abacor {
namespace {

// The platform Qt will be asked for: -platform on the command line, else QT_QPA_PLATFORM.
std::string requested_platform(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-platform" || arg == "--platform") return argv[i + 1];
    }
    const char* env = std::getenv("QT_QPA_PLATFORM");
    return env != nullptr ? env : "";
}

bool empty_env(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr || *value == '\0';
}

}  // namespace

void keep_off_own_session_bus() {
    // "disabled:" names no bus, so libdbus fails at once instead of autolaunching one.
    if (empty_env("DBUS_SESSION_BUS_ADDRESS"))
        set_environment("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

std::string platform_failure_line(int argc, char** argv) {
    const std::string platform = requested_platform(argc, argv);
    // X11 as the only choice names its display; a platform list with fallbacks, or a Wayland
    // session without a choice, keeps Qt's own words.
    const std::string_view first = std::string_view(platform).substr(0, platform.find(':'));
    const bool x11 = platform.empty() ? empty_env("WAYLAND_DISPLAY")
                                      : first == "xcb" && platform.find(';') == std::string::npos;
    if (!x11) {
        // Qt's own words end in advice to reinstall, which would mislead.
        return "abacor: cannot open the window system (" +
               (platform.empty() ? std::string("wayland") : platform) + ")";
    }
    std::string display;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "-display") display = argv[i + 1];
    }
    if (display.empty() && !empty_env("DISPLAY")) display = std::getenv("DISPLAY");
    if (display.empty()) return "abacor: cannot open display (DISPLAY is not set)";
    return "abacor: cannot open display " + display;
}

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString text;
};

struct StartWatch {
    std::mutex mutex;
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
    std::string failure_line;
    bool watching = false;
};

StartWatch& start_watch() {
    static StartWatch watch;
    return watch;
}

void hold_message(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    StartWatch& watch = start_watch();
    if (type == QtFatalMsg) {
        // Only the platform's failure is fatal while the application object is made.
        fail_at_once(watch.failure_line);
    }
    const std::lock_guard lock(watch.mutex);
    watch.held.push_back({type, context.file ? context.file : "",
                          context.function ? context.function : "",
                          context.category ? context.category : "", context.line, text});
}

}  // namespace

PlatformStartGuard::PlatformStartGuard(int argc, char** argv) {
    StartWatch& watch = start_watch();
    // Worked out now: Qt takes its own options out of argv while it starts.
    watch.failure_line = platform_failure_line(argc, argv) + "\n";
    watch.watching = true;
    watch.previous = qInstallMessageHandler(hold_message);
}

void PlatformStartGuard::end() {
    StartWatch& watch = start_watch();
    if (!watch.watching) return;
    watch.watching = false;
    qInstallMessageHandler(watch.previous);
    std::vector<HeldMessage> held;
    {
        const std::lock_guard lock(watch.mutex);
        held.swap(watch.held);
    }
    for (const HeldMessage& m : held) {
        const QMessageLogContext context(m.file.empty() ? nullptr : m.file.c_str(), m.line,
                                         m.function.empty() ? nullptr : m.function.c_str(),
                                         m.category.empty() ? nullptr : m.category.c_str());
        qt_message_output(m.type, context, m.text);
    }
}

QuitOnSignals::QuitOnSignals()
    : watch_(watch_end_requests([] {
          // As the close label does: every window closes (the main window removes its icon),
          // then the event loop ends and main returns 0.
          QApplication::closeAllWindows();
          QCoreApplication::quit();
      })) {}

QuitOnSignals::~QuitOnSignals() = default;

}  // namespace abacor
