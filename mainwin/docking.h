// Edge docking, auto-hide, the help key's width toggle and the resize rule, as pure functions of
// the window's geometry in twips, so they run without a window. The main window reads its geometry,
// calls these and applies the result.
#pragma once

#include "mainwin/twips.h"

namespace abacor {

// Visibility of the three strips whose hiding records the docked edge (Pic_xia is never hidden).
struct EdgeStrips {
    bool zuo = true;    // Pic_zuo, left
    bool you = true;    // Pic_you, right
    bool shang = true;  // Pic_shang, top
    friend bool operator==(const EdgeStrips&, const EdgeStrips&) = default;
};

// The window's outer geometry in twips, its strips and its Docked flag.
struct DockState {
    int left = 0;
    int top = 0;
    int width = twips::kNarrowWidth;
    int height = twips::kNormalHeight;
    EdgeStrips strips;
    bool docked = false;
    friend bool operator==(const DockState&, const DockState&) = default;
};

// The decision made once the user has released the window after a drag: free (Docked cleared,
// strips untouched) or docked at the top, left or right edge (in that precedence) with all strips
// shown but the one of that edge. A window exactly 285 twips from an edge docks to it.
DockState DragAndDock(int screen_width, const DockState& dropped);

struct HideToggle {
    DockState state;
    bool take_focus = false;  // the window takes the focus before it moves
};

// Flips a docked, narrow window between shown and hidden at its edge; anything else is unchanged.
HideToggle ToggleDockedHide(int screen_width, const DockState& current);

// Whether a docked window lies slid out of sight at its edge, leaving the sliver.
bool DockedOutOfSight(int screen_width, const DockState& current);

struct HelpWidth {
    int width = 0;
    int left = 0;
};

// The help key's new width (narrow <-> wide) and left; a window docked at the right edge stays
// flush with the screen's right edge, any other grows or shrinks to the right.
HelpWidth ToggleHelpWidth(int screen_width, const DockState& current);

enum class WindowShowState { Normal, Minimised, Maximised };

// Whether the resize rule returns the window to its normal look (borderless, no caption,
// 6640 x 5820): only in the normal state and at any width other than exactly 10500 twips.
bool ResizeRuleApplies(WindowShowState state, int width);

}  // namespace abacor
