// What the start routine settles before and around Qt: no session bus of its own, a clear
// message instead of an abort when there is no display, and an orderly close on the signals
// that end a program.
#pragma once

#include <QObject>
#include <optional>
#include <string>

class QSocketNotifier;
struct xcb_connection_t;

namespace abacor {

// With no session bus named in the environment, keeps anything in this process from starting
// one (libdbus would autolaunch dbus-daemon): what needs a bus (tray over D-Bus, accessibility)
// then does without it. Call before the application object exists.
void keep_off_own_session_bus();

// Opens the X display Qt is going to use, before Qt does, so that a start without one ends with
// a message instead of an abort. The connection stays open until close(): a server with no
// other client (a bare Xvfb) would otherwise reset just as Qt connects.
class DisplayCheck {
  public:
    DisplayCheck(int argc, char** argv);
    ~DisplayCheck() { close(); }
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // The one-line message ("abacor: cannot open display :99") when Qt will use X11 and the
    // display does not open; nothing when it opens or another platform is chosen.
    const std::optional<std::string>& problem() const noexcept { return problem_; }
    void close();

  private:
    std::optional<std::string> problem_;
    xcb_connection_t* connection_ = nullptr;
};

// SIGTERM, SIGINT and SIGHUP close every window and leave the event loop, so the program ends
// as through its close label (icon removed) and with status 0. One per program.
class QuitOnSignals : public QObject {
  public:
    QuitOnSignals();
    ~QuitOnSignals() override;

  private:
    void quit_in_order();
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace abacor
