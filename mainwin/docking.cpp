#include "mainwin/docking.h"

namespace abacor {
namespace {

// Positions are compared in single precision, as the window system hands them over.
float single(int twips_value) {
    return static_cast<float>(twips_value);
}

}  // namespace

DockState DragAndDock(int screen_width, const DockState& dropped) {
    DockState next = dropped;
    const float sw = single(screen_width);
    const float w = single(dropped.width);
    const float l = single(dropped.left);
    const float t = single(dropped.top);
    const float near = single(twips::kDockDistance);

    if (l > near && t > near && sw - w - near > l) {
        next.docked = false;
        return next;
    }
    next.strips = EdgeStrips{};
    next.docked = true;
    // Edge tests use <= so that a window exactly at the docking distance docks instead of being
    // marked docked at no edge (which would leave it docked but never hiding).
    if (t <= near) {
        next.top = 0;
        next.strips.shang = false;
    } else if (l <= near) {
        next.left = 0;
        next.strips.zuo = false;
    } else {
        next.left = screen_width - dropped.width;
        next.strips.you = false;
    }
    return next;
}

HideToggle ToggleDockedHide(int screen_width, const DockState& current) {
    HideToggle result{current, false};
    if (!current.docked || single(current.width) >= single(twips::kWideFrom)) return result;
    result.take_focus = true;

    DockState& s = result.state;
    // Each step reads the geometry as the previous step left it.
    if (!s.strips.zuo) s.left = single(s.left) >= 0.0f ? twips::kSliver - s.width : 0;
    if (!s.strips.shang) s.top = single(s.top) >= 0.0f ? twips::kSliver - s.height : 0;
    if (!s.strips.you) {
        s.left = single(screen_width - twips::kSliver) > single(s.left)
                     ? screen_width - twips::kSliver
                     : screen_width - s.width;
    }
    return result;
}

bool DockedOutOfSight(int screen_width, const DockState& current) {
    if (!current.docked) return false;
    // The opposites of the hide tests of ToggleDockedHide.
    if (!current.strips.zuo) return single(current.left) < 0.0f;
    if (!current.strips.shang) return single(current.top) < 0.0f;
    if (!current.strips.you) {
        return !(single(screen_width - twips::kSliver) > single(current.left));
    }
    return false;
}

HelpWidth ToggleHelpWidth(int screen_width, const DockState& current) {
    HelpWidth result;
    result.width =
        single(current.width) >= single(twips::kWideFrom) ? twips::kNarrowWidth : twips::kWideWidth;
    const bool docked_right = current.docked && !current.strips.you;
    result.left = docked_right ? screen_width - result.width : current.left;
    return result;
}

bool ResizeRuleApplies(WindowShowState state, int width) {
    return state == WindowShowState::Normal && width != twips::kWideWidth;
}

}  // namespace abacor
