// The main window's geometry in twips for the docking rules, read from the window and put back,
// and the sliver a hidden window leaves at its edge.
// Positions count from the top-left corner of the docking area of the screen the window docks on.
#pragma once

#include <QPixmap>
#include <QRect>
#include <QWidget>
#include <functional>

#include "mainwin/docking.h"

class QScreen;

namespace abacor::dock_geometry {

// The screen's docking area in logical pixels: the whole screen, moved in where a panel sits.
QRect docking_area(const QScreen& screen);
// The edges of `screen` that are no shared edge with another screen.
DockEdges open_edges(const QScreen& screen);

// The window's outer geometry, the visibility of Pic_zuo, Pic_you and Pic_shang, and `docked`.
DockState read(const QWidget& window, const QRect& area, bool docked);

// Shows or hides the three strips (Pic_zuo, Pic_you, Pic_shang, in that order) and moves and
// sizes the window as `state` says. The Docked flag is the caller's.
void apply(QWidget& window, const QRect& area, const DockState& state);

// Where the sliver of a hidden `state` lies on the screen, in logical pixels; at least one
// pixel across however small the pixels are.
QRect sliver_rect(const QRect& area, const DockState& state);

// Covers the main window while it is hidden: the window shrinks to the sliver (which every
// window manager leaves where it is put, unlike a window moved off the screen), and the cover
// shows the far strip's edge there and takes every press, so no key is reached through it.
// Once the window is back, the band where the sliver was stays covered until the pointer leaves
// it or presses there once: the click that touched the sliver lands there, not on a key.
class SliverCover : public QWidget {
  public:
    // `touched` runs when the pointer enters, moves or presses on the sliver.
    SliverCover(QWidget& window, std::function<void()> touched);

    // The window becomes `sliver` (screen pixels); `state` is where it lies hidden.
    void hide_window(const QRect& area, const DockState& state);
    // The window is back as `state` says; the sliver's place in it stays covered a while.
    void show_window(const QRect& area, const DockState& state);
    // The window was closed while hidden and opens in its own place.
    void forget();
    bool covering() const noexcept { return covering_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QWidget& window_;
    std::function<void()> touched_;
    QPixmap band_;  // the far strip's edge, as it looked when the window hid
    QRect sliver_;  // the sliver on the screen
    bool covering_ = false;
};

}  // namespace abacor::dock_geometry
