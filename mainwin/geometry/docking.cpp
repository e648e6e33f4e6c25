#include "mainwin/geometry/docking.h"

#include <algorithm>
#include <cmath>

namespace abacor {
namespace {

// Positions are compared in single precision, as the window system hands them over.
float single(int twips_value) {
    return static_cast<float>(twips_value);
}

}  // namespace

DockEdges OpenEdges(const Area& screen, const std::vector<Area>& screens) {
    DockEdges edges;
    for (const Area& other : screens) {
        if (other == screen || other.width <= 0 || other.height <= 0) continue;
        const bool beside = other.top < screen.bottom() && other.bottom() > screen.top;
        const bool above_or_below = other.left < screen.right() && other.right() > screen.left;
        if (beside && other.left < screen.left && other.right() >= screen.left) edges.left = false;
        if (beside && other.right() > screen.right() && other.left <= screen.right()) {
            edges.right = false;
        }
        if (above_or_below && other.top < screen.top && other.bottom() >= screen.top) {
            edges.top = false;
        }
    }
    return edges;
}

Area DockingArea(const Area& screen, const Area& available) {
    if (available.width <= 0 || available.height <= 0) return screen;
    const int left = std::clamp(available.left, screen.left, screen.right());
    const int right = std::clamp(available.right(), left, screen.right());
    const int top = std::clamp(available.top, screen.top, screen.bottom());
    if (right <= left || top >= screen.bottom()) return screen;
    return Area{left, top, right - left, screen.bottom() - top};
}

Area EdgeBeyondSliver(const DockState& current, const Area& screen, const Area& docking,
                      const Area& sliver) {
    if (!current.hidden || sliver.width <= 0 || sliver.height <= 0) return {};
    if (!current.strips.shang) {
        if (docking.top <= screen.top) return {};
        return Area{sliver.left, screen.top, sliver.width, 1};
    }
    if (!current.strips.zuo) {
        if (docking.left <= screen.left) return {};
        return Area{screen.left, sliver.top, 1, sliver.height};
    }
    if (!current.strips.you) {
        if (docking.right() >= screen.right()) return {};
        return Area{screen.right() - 1, sliver.top, 1, sliver.height};
    }
    return {};
}

DockState DragAndDock(int screen_width, const DockState& dropped, DockEdges edges) {
    DockState next = dropped;
    next.hidden = false;  // only a shown window can be dragged
    const float sw = single(screen_width);
    const float w = single(dropped.width);
    const float l = single(dropped.left);
    const float t = single(dropped.top);
    const float near = single(twips::kDockDistance);
    // Edge tests use <= so that a window exactly at the docking distance docks instead of being
    // marked docked at no edge (which would leave it docked but never hiding).
    const bool near_top = edges.top && t <= near;
    const bool near_left = edges.left && l <= near;
    const bool near_right = edges.right && !(sw - w - near > l);

    if (!near_top && !near_left && !near_right) {
        next.docked = false;
        return next;
    }
    next.strips = EdgeStrips{};
    next.docked = true;
    if (near_top) {
        next.top = 0;
        next.strips.shang = false;
    } else if (near_left) {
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

    // Whether the window is out of sight is our own record, not where it seems to lie: window
    // managers keep part of a window on the screen or ignore moves beyond the edge.
    DockState& s = result.state;
    const bool hide = !s.hidden;
    if (!s.strips.zuo) {
        s.left = hide ? twips::kSliver - s.width : 0;
    } else if (!s.strips.shang) {
        s.top = hide ? twips::kSliver - s.height : 0;
    } else if (!s.strips.you) {
        s.left = hide ? screen_width - twips::kSliver : screen_width - s.width;
    } else {
        return result;  // docked at no edge: nothing to slide
    }
    s.hidden = hide;
    return result;
}

Area SliverArea(int screen_width, const DockState& current) {
    if (!current.hidden) return {};
    const int left = std::max(current.left, 0);
    const int right = std::min(current.left + current.width, screen_width);
    const int top = std::max(current.top, 0);
    const int bottom = current.top + current.height;
    if (right <= left || bottom <= top) return {};
    return Area{left, top, right - left, bottom - top};
}

Span DeviceSnapped(Span wanted, Span bounds, double scale) {
    // Where the window system puts a logical coordinate or length, in device pixels.
    const auto device = [scale](int logical) {
        return static_cast<int>(std::lround(static_cast<double>(logical) * scale));
    };
    const int low = device(bounds.start), high = device(bounds.start) + device(bounds.length);
    const int need_start = std::max(device(wanted.start), low);
    const int need_end = std::min(device(wanted.start) + device(wanted.length), high);
    if (need_end <= need_start) return {};
    // The shortest span that covers what is needed and stays inside: its start lies at most a
    // pixel or two before the wanted one, and its length a few pixels beyond.
    Span best;
    int best_length = 0;
    const int slack = 2 + static_cast<int>(std::ceil(1.0 / std::max(scale, 0.25)));
    for (int start = wanted.start; start >= wanted.start - slack; --start) {
        for (int length = 1; length <= wanted.length + slack; ++length) {
            const int from = device(start), to = device(start) + device(length);
            if (from < low || to > high || from > need_start || to < need_end) continue;
            if (best.length == 0 || to - from < best_length) {
                best = Span{start, length};
                best_length = to - from;
            }
        }
    }
    return best;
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
