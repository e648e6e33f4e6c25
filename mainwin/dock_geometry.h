// The main window's geometry in twips for the docking rules, read from the window and put back.
// Positions count from the top-left corner of the screen the window docks on.
#pragma once

#include <QRect>

#include "mainwin/docking.h"

class QWidget;

namespace abacor::dock_geometry {

// The window's outer geometry, the visibility of Pic_zuo, Pic_you and Pic_shang, and `docked`.
DockState read(const QWidget& window, const QRect& screen, bool docked);

// Shows or hides the three strips (Pic_zuo, Pic_you, Pic_shang, in that order) and moves and
// sizes the window as `state` says. The Docked flag is the caller's.
void apply(QWidget& window, const QRect& screen, const DockState& state);

}  // namespace abacor::dock_geometry
