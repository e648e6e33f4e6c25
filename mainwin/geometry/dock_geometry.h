// The main window's geometry in twips for the docking rules, read from the window and put back,
// and the sliver a hidden window leaves at its edge.
// Positions count from the top-left corner of the docking area of the screen the window docks on.
#pragma once

#include <QPixmap>
#include <QRect>
#include <QWidget>
#include <functional>

#include "mainwin/geometry/docking.h"

class QScreen;

namespace abacor::dock_geometry {

// The screen's docking area in logical pixels: the whole screen, moved in where a panel sits.
QRect docking_area(const QScreen& screen);
// Where the pointer pushed against `screen`'s edge brings a window hidden as `state` back, its
// sliver at `sliver` (logical pixels) below a panel; empty where no panel lies between them.
QRect edge_beyond_sliver(const QScreen& screen, const DockState& state, const QRect& sliver);
// The edges of `screen` that are no shared edge with another screen.
DockEdges open_edges(const QScreen& screen);

// The window's outer geometry, the visibility of Pic_zuo, Pic_you and Pic_shang, and `docked`.
DockState read(const QWidget& window, const QRect& area, bool docked);

// Shows or hides the three strips (Pic_zuo, Pic_you, Pic_shang, in that order) and moves and
// sizes the window as `state` says. The Docked flag is the caller's.
void apply(QWidget& window, const QRect& area, const DockState& state);

// Where the sliver of a hidden `state` lies on the screen, in logical pixels; at least one
// pixel across however small the pixels are, and whole device pixels inside `area` on a screen
// at `origin` with `scale` device pixels to a logical one.
QRect sliver_rect(const QRect& area, const DockState& state, double scale = 1.0,
                  QPoint origin = {});

// Stands for the main window while it is out of sight: a small window of its own at the edge,
// outside the window manager's hands (managers keep a part of every window they manage on the
// screen, each its own way), showing the far strip's edge. The main window itself is simply
// hidden and stays managed, so it comes back as any window that is shown again.
// A touch on the sliver brings the window back; the press that touched it reaches no control:
// the sliver takes it, and once the window is back the band where the sliver was ignores the
// mouse until the pointer leaves it or has pressed and released there once.
class SliverWindow : public QWidget {
  public:
    // `touched` runs when the pointer enters, moves or presses on the sliver.
    SliverWindow(QWidget& window, std::function<void()> touched);
    ~SliverWindow() override;

    // The window goes out of sight, `state` saying where it lies hidden; the sliver shows.
    // A window that has the focus, or is to `keep_focus`, leaves it to the sliver, which hands
    // the keys on.
    void hide_window(const QRect& area, const DockState& state, bool keep_focus);
    // The window is back as `state` says, with the focus if `activate`.
    void show_window(const QRect& area, const DockState& state, bool activate);
    // The window was closed while hidden and opens in its own place.
    void forget();
    bool covering() const noexcept { return covering_; }
    // The band of the shown window that still ignores the mouse (screen pixels); empty if none.
    QRect guarded_band() const { return guard_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void touch();
    void end_guard();

    QWidget& window_;
    std::function<void()> touched_;
    QPixmap band_;  // the far strip's edge, as it looked when the window hid
    QRect sliver_;  // the sliver on the screen
    QRect guard_;   // where the sliver was, over the shown window
    bool covering_ = false;
    bool touching_ = false;       // inside `touched_`: the window comes back under the pointer
    bool guard_pressed_ = false;  // a press in the band waits for its release
};

}  // namespace abacor::dock_geometry
