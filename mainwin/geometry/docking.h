// Edge docking, auto-hide, the help key's width toggle and the resize rule, as pure functions of
// the window's geometry in twips, so they run without a window. The main window reads its geometry,
// calls these and applies the result.
#pragma once

#include <vector>

#include "mainwin/geometry/twips.h"

namespace abacor {

// Visibility of the three strips whose hiding records the docked edge (Pic_xia is never hidden).
struct EdgeStrips {
    bool zuo = true;    // Pic_zuo, left
    bool you = true;    // Pic_you, right
    bool shang = true;  // Pic_shang, top
    friend bool operator==(const EdgeStrips&, const EdgeStrips&) = default;
};

// The window's outer geometry in twips, its strips, its Docked flag and whether it is slid out
// of sight. While hidden the geometry is where the window lies beyond the edge; that state is
// ours and is never read back from the window system, which may keep windows on the screen.
struct DockState {
    int left = 0;
    int top = 0;
    int width = twips::kNarrowWidth;
    int height = twips::kNormalHeight;
    EdgeStrips strips;
    bool docked = false;
    bool hidden = false;
    friend bool operator==(const DockState&, const DockState&) = default;
};

// A rectangle in any one unit, as (left, top, width, height).
struct Area {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    friend bool operator==(const Area&, const Area&) = default;
};

// The edges of a screen a window may dock at: those with no other screen beyond them.
struct DockEdges {
    bool left = true;
    bool top = true;
    bool right = true;
    friend bool operator==(const DockEdges&, const DockEdges&) = default;
};

// The docking edges of `screen` among all `screens` of the desktop (which may include it): an
// edge that another screen continues is no edge to the user. A screen showing the same picture
// (a clone) closes nothing.
DockEdges OpenEdges(const Area& screen, const std::vector<Area>& screens);

// Where the docking edges lie: the whole screen, except that an edge where a desktop panel
// reserves room (the work area `available` stops short of it) moves in to the panel, which
// would otherwise cover the sliver.
Area DockingArea(const Area& screen, const Area& available);

// Out of sight at an edge that a desktop panel reserves (the docking area stops short of the
// screen's edge there), the pointer thrown at the screen's edge lands on the panel, not on the
// sliver: the screen's outermost row (top) or column (left, right) along the sliver's span,
// where that push brings the window back. Empty where the sliver lies on the screen's edge, or
// for a window that is not out of sight. `screen`, `docking` and `sliver` in one unit.
Area EdgeBeyondSliver(const DockState& current, const Area& screen, const Area& docking,
                      const Area& sliver);

// The decision made once the user has released the window after a drag: free (Docked cleared,
// strips untouched) or docked at the top, left or right edge (in that precedence, only the open
// ones) with all strips shown but the one of that edge. A window exactly 285 twips from an edge
// docks to it.
DockState DragAndDock(int screen_width, const DockState& dropped, DockEdges edges = {});

struct HideToggle {
    DockState state;
    bool take_focus = false;  // the window takes the focus before it moves
};

// Flips a docked, narrow window between shown and hidden at its edge; anything else is unchanged.
HideToggle ToggleDockedHide(int screen_width, const DockState& current);

// The part of a hidden window that stays on the screen, in twips from the screen's top-left
// corner: the 50-twip band of the far strip along the docked edge. Empty for a shown window.
Area SliverArea(int screen_width, const DockState& current);

// One axis of a window in logical pixels, from the origin of its screen.
struct Span {
    int start = 0;
    int length = 0;
    int end() const { return start + length; }
    friend bool operator==(const Span&, const Span&) = default;
};

// The logical span whose device pixels cover those of `wanted` that lie within `bounds`, and
// never leave `bounds`, at `scale` device pixels to a logical one. The window system places a
// window at its start and its length each scaled and rounded: at a fractional scale that may
// put the last pixel past the screen's edge, or leave the edge's own pixel uncovered. Empty
// when nothing of `wanted` lies within `bounds`.
Span DeviceSnapped(Span wanted, Span bounds, double scale);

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
