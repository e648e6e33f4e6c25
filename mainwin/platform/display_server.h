// What the window asks of the display server beyond what Qt offers everywhere: one seam, with an
// X11 side (built with ABACOR_X11, used when Qt runs on xcb) and a portable side on Qt alone for
// every other platform, Wayland and the offscreen one included.
#pragma once

#include <chrono>
#include <memory>

#include "mainwin/platform/selection_reader.h"

namespace abacor {

class DisplayServer {
  public:
    virtual ~DisplayServer() = default;

    // Whether the program may place its own windows. Where only the compositor moves them
    // (Wayland) a drag is handed to it, and the window neither docks nor hides at an edge.
    virtual bool places_windows() const = 0;
    // Whether every new clipboard owner is announced, so that the clipboard needs reading only
    // after a change; otherwise it is read whenever its text is wanted.
    virtual bool announces_clipboard_changes() const = 0;
    // Whether selections are read apart from Qt, by a reader for a worker thread that no
    // selection owner can keep waiting; otherwise the clipboard lives in this process (or the
    // platform keeps it for us) and Qt reads it at once.
    virtual bool has_selection_reader() const = 0;
    // A new such reader, for the worker's use only; null without one.
    virtual std::unique_ptr<SelectionReader> open_selection_reader() const = 0;
    // Whether taking the clipboard can fail (another client holding the server), so that a
    // write is worth checking and trying again; otherwise a write always takes.
    virtual bool may_refuse_selection() const = 0;
    // How long a window manager may take to hand the focus on after one of our windows went
    // out of sight; a window that should keep the focus asks for it again after that. Zero
    // where no manager does so.
    virtual std::chrono::milliseconds refocus_delay() const = 0;
    // Whether a tray icon shown while there is no notification area is docked by Qt when one
    // appears, and again after the panel restarts (the X11 tray protocol); otherwise an icon is
    // worth making only where a notification area is found.
    virtual bool docks_late_tray_icons() const = 0;
};

// The display server Qt runs on, chosen on first use (after the application object exists).
const DisplayServer& display_server();

}  // namespace abacor
