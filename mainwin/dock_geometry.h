// The main window's geometry in twips for the docking rules, read from the window and put back.
// Positions count from the top-left corner of the screen the window docks on.
#pragma once

#include <QRect>

#include "mainwin/docking.h"

class QWidget;

namespace abacor::dock_geometry {

// Logical pixels to twips and back (15 twips to a pixel); rounds to the nearest pixel, also
// left of and above the screen, where a hidden window lies.
constexpr int to_twips(int pixels) {
    return pixels * 15;
}
constexpr int to_pixels(int twips) {
    const int doubled = twips * 2 + 15;
    return doubled >= 0 ? doubled / 30 : -((-doubled + 29) / 30);
}

// The window's outer geometry, the visibility of Pic_zuo, Pic_you and Pic_shang, and `docked`.
DockState read(const QWidget& window, const QRect& screen, bool docked);

// Shows or hides the three strips (Pic_zuo, Pic_you, Pic_shang, in that order) and moves and
// sizes the window as `state` says. The Docked flag is the caller's.
void apply(QWidget& window, const QRect& screen, const DockState& state);

}  // namespace abacor::dock_geometry
