// Docking for a top-level window: the drag that places it, the docking decision at the release,
// hiding at the docked edge behind a sliver and coming back, and the help key's width change. It
// applies the pure rules of docking.h and knows nothing else of the window than its three edge
// strips (Pic_zuo, Pic_you, Pic_shang, direct children).
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <functional>
#include <optional>

#include "mainwin/geometry/dock_geometry.h"
#include "mainwin/geometry/docking.h"
#include "mainwin/geometry/window_drag.h"

class QScreen;
class QWidget;

namespace abacor {

class DockController : public QObject {
    Q_OBJECT
  public:
    // `minimised` tells whether the window stands minimised elsewhere: it then neither hides nor
    // comes out.
    DockController(QWidget& window, std::function<bool()> minimised);
    ~DockController() override;
    DockController(const DockController&) = delete;
    DockController& operator=(const DockController&) = delete;

    // The window was last dropped near an edge and takes part in auto-hide.
    bool Docked() const noexcept { return docked_; }
    // Docked and slid out of sight: only the sliver shows.
    bool out_of_sight() const noexcept { return sliver_state_.has_value(); }

    // A left press on a handle at `global_press` (screen coordinates): the window follows the
    // mouse until the button is released, then docks at an edge or stays free.
    void start_drag(QPointF global_press);
    bool dragging() const noexcept { return drag_.active(); }
    // The mouse moved with the button held, or the button came up.
    void follow(QPointF global_mouse) { drag_.follow(global_mouse); }
    void release() { drag_.release(); }

    // The pointer is on an edge strip: a docked, narrow window slides out of sight or back.
    void toggle_out_of_sight();
    // The window lost the focus: a docked window goes out of sight.
    void focus_lost();
    // The pointer is on the sliver, or the calculator is asked for: out it comes, focused.
    void touch_sliver();
    // Out of sight: back at its edge at once, with nothing else changed.
    void leave_sliver();
    // The window opens anew or closes: whatever it was, it is no sliver.
    void forget_sliver();
    // The help key: narrow <-> wide.
    void toggle_help_width();
    // How often the pointer is looked for at the screen's edge beyond a sliver under a panel
    // (tests shorten it).
    void set_edge_watch_interval(int ms) { edge_watch_.setInterval(ms); }

  private:
    void dock_after_drag();
    void take_focus();
    // The window's place for the docking rules: read from the window while it is shown, our
    // own record while it is out of sight.
    DockState dock_state() const;
    // The window (or, out of sight, its sliver) takes the focus if `activate`.
    void set_dock_state(const DockState& next, bool activate = false);
    // The screen the window docks on: where it docked last while docked, else its own.
    QRect dock_screen_area() const;

    QWidget& window_;
    std::function<bool()> minimised_;
    WindowDrag drag_;
    bool docked_ = false;
    QPointer<QScreen> dock_screen_;
    std::optional<DockState> sliver_state_;  // set while docked and out of sight
    QPointer<dock_geometry::SliverWindow> sliver_window_;
    // Out of sight below a panel: the pointer is looked for on the screen's edge beyond the
    // sliver, where it cannot touch the sliver itself. Idle everywhere else.
    QTimer edge_watch_;
    QRect edge_beyond_;
    void watch_edge(const DockState& hidden);
};

}  // namespace abacor
