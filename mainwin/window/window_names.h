// What a top-level window shows the desktop besides its controls: the name window lists give it
// while its own caption is empty, and no tooltip left behind when it hides or moves.
#pragma once

#include <QString>

class QWidget;

namespace abacor {

// While the window's caption is empty, window lists name it `name` (_NET_WM_NAME, WM_NAME); a
// caption set later wins while it is set. The caption itself stays as the program sets it.
void name_window(QWidget* window, const QString& name);

// A tooltip shown for the window goes when the window hides, moves or slides out of sight,
// rather than staying on the screen under whatever the window left.
void hide_tooltips_with(QWidget* window);

}  // namespace abacor
