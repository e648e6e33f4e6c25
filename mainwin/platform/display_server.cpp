#include "mainwin/platform/display_server.h"

#include <QGuiApplication>

#if ABACOR_X11
#include "mainwin/platform/x11_display_server.h"
#endif

namespace abacor {
namespace {

// Qt alone: what the platform plugin offers is all there is.
class PortableDisplayServer : public DisplayServer {
  public:
    bool places_windows() const override {
        return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    }
    bool announces_clipboard_changes() const override { return false; }
    bool has_selection_reader() const override { return false; }
    std::unique_ptr<SelectionReader> open_selection_reader() const override { return nullptr; }
    // Qt's own X11 plugin can be refused the selection too, as this program's X11 side knows.
    bool may_refuse_selection() const override {
        return QGuiApplication::platformName() == QLatin1String("xcb");
    }
    std::chrono::milliseconds refocus_delay() const override {
        return std::chrono::milliseconds(0);
    }
    bool docks_late_tray_icons() const override {
        return QGuiApplication::platformName() == QLatin1String("xcb");
    }
};

std::unique_ptr<DisplayServer> choose() {
#if ABACOR_X11
    if (QGuiApplication::platformName() == QLatin1String("xcb")) return make_x11_display_server();
#endif
    return std::make_unique<PortableDisplayServer>();
}

}  // namespace

const DisplayServer& display_server() {
    static const std::unique_ptr<DisplayServer> server = choose();
    return *server;
}

}  // namespace abacor
