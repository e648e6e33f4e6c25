// What the start routine settles before and around Qt: no session bus of its own, a clear
// message instead of an abort when there is no display, and an orderly close on the signals
// that end a program.
#pragma once

#include <memory>
#include <string>

namespace abacor {

class EndRequestWatch;

// With no session bus named in the environment, keeps anything in this process from starting
// one (libdbus would autolaunch dbus-daemon): what needs a bus (tray over D-Bus, accessibility)
// then does without it. Call before the application object exists.
void keep_off_own_session_bus();

// Stands by while the application object connects to the window system. When Qt cannot (no
// X display, a server that refuses us) it would abort; this writes one line instead
// ("abacor: cannot open display :99") and exits with status 1. What Qt writes meanwhile is held
// back and, once the connection is made, passed on as it would have been. (Checking by opening
// the display first made every start a second connection to the X server.)
class PlatformStartGuard {
  public:
    PlatformStartGuard(int argc, char** argv);
    ~PlatformStartGuard() { end(); }
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;

    // The application object exists: messages go their usual way again.
    void end();
};

// The line written when Qt cannot start on the platform requested by `argc`/`argv` and the
// environment: which display, when X11 is the only choice; which platforms otherwise.
std::string platform_failure_line(int argc, char** argv);

// SIGTERM, SIGINT and SIGHUP close every window and leave the event loop, so the program ends
// as through its close label (icon removed) and with status 0. One per program.
class QuitOnSignals {
  public:
    QuitOnSignals();
    ~QuitOnSignals();
    QuitOnSignals(const QuitOnSignals&) = delete;
    QuitOnSignals& operator=(const QuitOnSignals&) = delete;

  private:
    std::unique_ptr<EndRequestWatch> watch_;
};

}  // namespace abacor
