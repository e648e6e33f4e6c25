// The information area's behaviour: the three tabs and the two links. The controls themselves
// come from the layout rows; these work on them by name.
#pragma once

class QWidget;

namespace abacor::information_area {

enum class Tab { instructions, shortcuts, notice, tape };  // L_SM, L_KJJ, L_BQ, L_JL

// Connects the tab labels and the links built on `window`.
void wire(QWidget* window);

// Moves the marker L_top over the tab, gives the tab the window-text colour and shows its text
// box; the other tabs turn dark blue and their boxes hide. The tape's tab lies above the row of
// the three, in the header, as the row has no room for a fourth; its marker follows it there.
void activate_tab(QWidget* window, Tab tab);

}  // namespace abacor::information_area
