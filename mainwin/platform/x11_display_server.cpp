#include "mainwin/platform/x11_display_server.h"

#include "mainwin/platform/x11_clipboard_reader.h"

namespace abacor {
namespace {

class X11DisplayServer : public DisplayServer {
  public:
    bool places_windows() const override { return true; }
    // XFixes tells Qt of every new selection owner.
    bool announces_clipboard_changes() const override { return true; }
    // Qt's own reads wait on the owner in the UI thread, up to seconds for a hung one.
    bool has_selection_reader() const override { return true; }
    std::unique_ptr<SelectionReader> open_selection_reader() const override {
        return std::make_unique<X11ClipboardReader>();
    }
    // A grab by another client can keep us from taking the selection.
    bool may_refuse_selection() const override { return true; }
    // Some managers (metacity, xfwm4) give the focus to another window once the one they
    // managed is unmapped, after our own request; 200 ms covers their handling of the unmap.
    std::chrono::milliseconds refocus_delay() const override {
        return std::chrono::milliseconds(200);
    }
    bool docks_late_tray_icons() const override { return true; }
};

}  // namespace

std::unique_ptr<DisplayServer> make_x11_display_server() {
    return std::make_unique<X11DisplayServer>();
}

}  // namespace abacor
