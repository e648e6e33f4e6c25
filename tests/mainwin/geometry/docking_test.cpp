#include "mainwin/geometry/docking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace abacor {

// Readable failures: the geometry, then which of left/right/top strips are shown.
void PrintTo(const DockState& s, std::ostream* os) {
    *os << "{left " << s.left << ", top " << s.top << ", " << s.width << " x " << s.height
        << ", strips zuo/you/shang " << s.strips.zuo << s.strips.you << s.strips.shang
        << (s.docked ? ", docked" : ", free") << (s.hidden ? ", hidden}" : "}");
}

namespace {

// A 1920 x 1080 pixel screen.
constexpr int kScreenWidth = 1920 * 15;
constexpr int kScreenHeight = 1080 * 15;
constexpr int kW = twips::kNarrowWidth;
constexpr int kH = twips::kNormalHeight;

constexpr EdgeStrips kAllShown{};
constexpr EdgeStrips kLeftHidden{false, true, true};
constexpr EdgeStrips kRightHidden{true, false, true};
constexpr EdgeStrips kTopHidden{true, true, false};

DockState At(int left, int top, int width = kW, EdgeStrips strips = kAllShown, bool docked = false,
             bool hidden = false) {
    return DockState{left, top, width, kH, strips, docked, hidden};
}

// Docked at an edge and slid out of sight there.
DockState Hidden(int left, int top, EdgeStrips strips, int width = kW) {
    return At(left, top, width, strips, true, true);
}

struct DropCase {
    std::string name;
    DockState dropped;
    DockState expected;
};

TEST(DragAndDock, DecidesTheEdgeFromWhereTheWindowWasDropped) {
    const int right_left = kScreenWidth - kW;
    const std::vector<DropCase> cases = {
        {"corner: top wins, left unchanged", At(200, 200), At(200, 0, kW, kTopHidden, true)},
        {"top-right corner: top wins", At(right_left - 100, 100),
         At(right_left - 100, 0, kW, kTopHidden, true)},
        {"above the screen", At(5000, -800), At(5000, 0, kW, kTopHidden, true)},
        {"near the left", At(100, 3000), At(0, 3000, kW, kLeftHidden, true)},
        {"partly off the left", At(-2000, 3000), At(0, 3000, kW, kLeftHidden, true)},
        {"near the right", At(right_left - 100, 3000),
         At(right_left, 3000, kW, kRightHidden, true)},
        {"partly off the right", At(kScreenWidth - 1000, 3000),
         At(right_left, 3000, kW, kRightHidden, true)},
        {"bottom at the screen bottom, away from the sides", At(5000, kScreenHeight - kH),
         At(5000, kScreenHeight - kH)},
        {"in the middle", At(9000, 4000), At(9000, 4000)},
        {"exactly 285 from the left docks", At(285, 3000), At(0, 3000, kW, kLeftHidden, true)},
        {"exactly 285 from the top docks", At(5000, 285), At(5000, 0, kW, kTopHidden, true)},
        {"exactly 285 from the right docks", At(right_left - 285, 3000),
         At(right_left, 3000, kW, kRightHidden, true)},
        {"286 from the left is free", At(286, 3000), At(286, 3000)},
        {"286 from the top is free", At(5000, 286), At(5000, 286)},
        {"286 from the right is free", At(right_left - 286, 3000), At(right_left - 286, 3000)},
        {"widened window docks flush right",
         At(kScreenWidth - twips::kWideWidth - 100, 3000, twips::kWideWidth),
         At(kScreenWidth - twips::kWideWidth, 3000, twips::kWideWidth, kRightHidden, true)},
        {"redocking shows the strip of the old edge",
         At(right_left - 50, 3000, kW, kLeftHidden, true),
         At(right_left, 3000, kW, kRightHidden, true)},
        {"a free drop clears Docked but leaves a hidden strip hidden",
         At(9000, 4000, kW, kLeftHidden, true), At(9000, 4000, kW, kLeftHidden, false)},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DragAndDock(kScreenWidth, c.dropped), c.expected);
    }
}

struct HideCase {
    std::string name;
    DockState current;
    DockState expected;
    bool take_focus;
};

TEST(ToggleDockedHide, FlipsADockedNarrowWindowAndLeavesOthersAlone) {
    const int right_left = kScreenWidth - kW;
    const int wide = twips::kWideWidth;
    const std::vector<HideCase> cases = {
        {"left: hide leaves the 50-twip sliver", At(0, 3000, kW, kLeftHidden, true),
         Hidden(50 - kW, 3000, kLeftHidden), true},
        {"left: a touch on the sliver shows it", Hidden(50 - kW, 3000, kLeftHidden),
         At(0, 3000, kW, kLeftHidden, true), true},
        {"top: hide", At(4000, 0, kW, kTopHidden, true), Hidden(4000, 50 - kH, kTopHidden), true},
        {"top: show", Hidden(4000, 50 - kH, kTopHidden), At(4000, 0, kW, kTopHidden, true), true},
        {"corner-docked at the top keeps its left", At(200, 0, kW, kTopHidden, true),
         Hidden(200, 50 - kH, kTopHidden), true},
        {"right: hide", At(right_left, 3000, kW, kRightHidden, true),
         Hidden(kScreenWidth - 50, 3000, kRightHidden), true},
        {"right: show", Hidden(kScreenWidth - 50, 3000, kRightHidden),
         At(right_left, 3000, kW, kRightHidden, true), true},
        // Where a window manager left the window says nothing: the record does.
        {"right: hidden but kept on the screen by a manager still shows",
         Hidden(kScreenWidth - 44 * 15, 3000, kRightHidden),
         At(right_left, 3000, kW, kRightHidden, true), true},
        {"left: shown but left where a manager clamped it still hides",
         At(-398 * 15, 3000, kW, kLeftHidden, true), Hidden(50 - kW, 3000, kLeftHidden), true},
        {"free window stays", At(0, 3000, kW, kLeftHidden, false),
         At(0, 3000, kW, kLeftHidden, false), false},
        {"widened window never hides", At(0, 3000, wide, kLeftHidden, true),
         At(0, 3000, wide, kLeftHidden, true), false},
        {"10000 counts as widened", At(0, 3000, 10000, kLeftHidden, true),
         At(0, 3000, 10000, kLeftHidden, true), false},
        {"9999 is narrow and hides", At(0, 3000, 9999, kLeftHidden, true),
         Hidden(50 - 9999, 3000, kLeftHidden, 9999), true},
        {"docked with no strip hidden takes the focus but does not move",
         At(3000, 3000, kW, kAllShown, true), At(3000, 3000, kW, kAllShown, true), true},
    };
    for (const HideCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HideToggle got = ToggleDockedHide(kScreenWidth, c.current);
        EXPECT_EQ(got.state, c.expected);
        EXPECT_EQ(got.take_focus, c.take_focus);
    }
}

TEST(ToggleDockedHide, DockHideAndShowRoundTripAtEveryEdge) {
    for (const DockState& dropped : {At(120, 3000), At(5000, 90), At(kScreenWidth - kW, 3000)}) {
        const DockState docked = DragAndDock(kScreenWidth, dropped);
        const DockState hidden = ToggleDockedHide(kScreenWidth, docked).state;
        EXPECT_NE(hidden, docked);
        // Exactly the sliver of the far strip stays on the screen.
        const int on_screen_x =
            std::min(hidden.left + hidden.width, kScreenWidth) - std::max(hidden.left, 0);
        const int on_screen_y =
            std::min(hidden.top + hidden.height, kScreenHeight) - std::max(hidden.top, 0);
        EXPECT_EQ(std::min(on_screen_x, on_screen_y), twips::kSliver);
        EXPECT_EQ(ToggleDockedHide(kScreenWidth, hidden).state, docked);
    }
}

TEST(SliverArea, OnlyTheFarStripsFiftyTwipsStayOnTheScreen) {
    struct Case {
        std::string name;
        int screen_width;
        DockState state;
        Area expected;
    };
    // A 2x screen of 2560 device pixels is 1280 logical pixels wide; twips count logical
    // pixels, so the sliver is as wide in twips and twice as many device pixels.
    const int scaled = 1280 * 15;
    const std::vector<Case> cases = {
        {"left", kScreenWidth, Hidden(50 - kW, 3000, kLeftHidden), {0, 3000, 50, kH}},
        {"top", kScreenWidth, Hidden(4000, 50 - kH, kTopHidden), {4000, 0, kW, 50}},
        {"top, corner partly off the left",
         kScreenWidth,
         Hidden(-1000, 50 - kH, kTopHidden),
         {0, 0, kW - 1000, 50}},
        {"right",
         kScreenWidth,
         Hidden(kScreenWidth - 50, 3000, kRightHidden),
         {kScreenWidth - 50, 3000, 50, kH}},
        {"right, 2x screen",
         scaled,
         Hidden(scaled - 50, 3000, kRightHidden),
         {scaled - 50, 3000, 50, kH}},
        {"shown: nothing", kScreenWidth, At(0, 3000, kW, kLeftHidden, true), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SliverArea(c.screen_width, c.state), c.expected);
        // What a hide leaves is that sliver, whatever the screen.
        if (c.state.hidden) {
            DockState shown = ToggleDockedHide(c.screen_width, c.state).state;
            EXPECT_EQ(SliverArea(c.screen_width, ToggleDockedHide(c.screen_width, shown).state),
                      c.expected);
        }
    }
    // In pixels: 50 twips round to 3 logical pixels, 6 device pixels at 2x; never none.
    EXPECT_EQ(twips::to_pixels(twips::kSliver), 3);
    EXPECT_GE(twips::to_pixels(twips::kSliver) * 2, 1);
    EXPECT_LE(twips::to_pixels(twips::kSliver) * 2, 8);
}

TEST(OpenEdges, ASharedEdgeBetweenTwoScreensIsNoDockingEdge) {
    struct Case {
        std::string name;
        Area screen;
        std::vector<Area> screens;
        DockEdges expected;
    };
    const Area a{0, 0, 1920, 1080};
    const Area right_of_a{1920, 0, 1280, 1024};
    const Area above_a{0, -900, 1600, 900};
    const std::vector<Case> cases = {
        {"one screen: every edge", a, {a}, {true, true, true}},
        {"left of two: its right edge is shared", a, {a, right_of_a}, {true, true, false}},
        {"right of two: its left edge is shared", right_of_a, {a, right_of_a}, {false, true, true}},
        {"below another: its top is shared", a, {a, above_a}, {true, false, true}},
        {"a clone changes nothing", a, {a, a}, {true, true, true}},
        {"a screen beside but lower down does not touch",
         a,
         {a, {1920, 1080, 800, 600}},
         {true, true, true}},
        {"a gap between screens keeps the edge", a, {a, {2000, 0, 800, 600}}, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OpenEdges(c.screen, c.screens), c.expected);
    }
}

TEST(DragAndDock, NeverDocksAtAnEdgeSharedWithAnotherScreen) {
    const int right_left = kScreenWidth - kW;
    const DockEdges no_right{true, true, false};
    // Near the shared right edge: free, as in the middle of the desktop.
    EXPECT_EQ(DragAndDock(kScreenWidth, At(right_left - 100, 3000), no_right),
              At(right_left - 100, 3000));
    EXPECT_EQ(DragAndDock(kScreenWidth, At(kScreenWidth - 1000, 3000), no_right),
              At(kScreenWidth - 1000, 3000));
    // The other edges still dock.
    EXPECT_EQ(DragAndDock(kScreenWidth, At(100, 3000), no_right),
              At(0, 3000, kW, kLeftHidden, true));
    EXPECT_EQ(DragAndDock(kScreenWidth, At(right_left - 100, 100), no_right),
              At(right_left - 100, 0, kW, kTopHidden, true));
    // Under a screen above, a corner near the top and left docks left.
    EXPECT_EQ(DragAndDock(kScreenWidth, At(100, 100), DockEdges{true, false, true}),
              At(0, 100, kW, kLeftHidden, true));
}

TEST(DockingArea, TheWholeScreenUnlessAPanelReservesTheEdge) {
    const Area screen{0, 0, 1920, 1080};
    EXPECT_EQ(DockingArea(screen, screen), screen);
    // A panel at the bottom: the bottom does not dock, so nothing moves.
    EXPECT_EQ(DockingArea(screen, {0, 0, 1920, 1040}), screen);
    // Panels at the left and the top: the sliver would lie under them.
    EXPECT_EQ(DockingArea(screen, {48, 0, 1872, 1080}), (Area{48, 0, 1872, 1080}));
    EXPECT_EQ(DockingArea(screen, {0, 30, 1920, 1010}), (Area{0, 30, 1920, 1050}));
    EXPECT_EQ(DockingArea(screen, {0, 0, 1872, 1080}), (Area{0, 0, 1872, 1080}));
    // No work area, or one beyond this screen: the screen.
    EXPECT_EQ(DockingArea(screen, {}), screen);
    EXPECT_EQ(DockingArea(screen, {1920, 0, 1280, 1024}), screen);
}

TEST(EdgeBeyondSliver, TheScreensEdgeAlongTheSliverWhereAPanelLiesBetween) {
    const Area screen{0, 0, 1920, 1080};
    const DockState top = Hidden(200, -5000, kTopHidden);
    const DockState left = Hidden(-6000, 100, kLeftHidden);
    const DockState right = Hidden(kScreenWidth - 50, 100, kRightHidden);
    const struct {
        const char* name;
        DockState state;
        Area docking;
        Area sliver;
        Area expected;
    } cases[] = {
        {"top panel", top, {0, 30, 1920, 1050}, {500, 30, 443, 3}, {500, 0, 443, 1}},
        {"left panel", left, {48, 0, 1872, 1080}, {48, 200, 3, 388}, {0, 200, 1, 388}},
        {"right panel", right, {0, 0, 1872, 1080}, {1869, 200, 3, 388}, {1919, 200, 1, 388}},
        {"top, no panel: the sliver is on the edge", top, screen, {500, 0, 443, 3}, {}},
        {"a panel at another edge", left, {0, 30, 1920, 1050}, {0, 200, 3, 388}, {}},
        {"shown", At(200, 0, kW, kTopHidden, true), {0, 30, 1920, 1050}, {500, 30, 443, 3}, {}},
        {"no sliver", top, {0, 30, 1920, 1050}, {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EdgeBeyondSliver(c.state, screen, c.docking, c.sliver), c.expected) << c.name;
}

TEST(ToggleHelpWidth, TogglesNarrowAndWideKeepingTheRightDockedWindowFlush) {
    struct Case {
        std::string name;
        DockState current;
        HelpWidth expected;
    };
    const int wide = twips::kWideWidth;
    const std::vector<Case> cases = {
        {"free narrow grows to the right", At(3000, 3000), {wide, 3000}},
        {"free wide shrinks to the right edge's left", At(3000, 3000, wide), {kW, 3000}},
        {"exactly 10000 counts as wide", At(3000, 3000, 10000), {kW, 3000}},
        {"9999 counts as narrow", At(3000, 3000, 9999), {wide, 3000}},
        {"docked left grows to the right", At(0, 3000, kW, kLeftHidden, true), {wide, 0}},
        {"docked top grows to the right", At(200, 0, kW, kTopHidden, true), {wide, 200}},
        {"docked right grows to the left",
         At(kScreenWidth - kW, 3000, kW, kRightHidden, true),
         {wide, kScreenWidth - wide}},
        {"docked right shrinks flush",
         At(kScreenWidth - wide, 3000, wide, kRightHidden, true),
         {kW, kScreenWidth - kW}},
        {"docked right while hidden comes out flush",
         At(kScreenWidth - 50, 3000, kW, kRightHidden, true),
         {wide, kScreenWidth - wide}},
        {"a stale hidden right strip of a free window does not count",
         At(3000, 3000, kW, kRightHidden, false),
         {wide, 3000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HelpWidth got = ToggleHelpWidth(kScreenWidth, c.current);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.left, c.expected.left);
    }
}

// The window system puts a window's start and length each scaled and rounded half up; the sliver
// at the right edge, the left edge or in the middle of a screen, at every usual scale, covers
// its device pixels, stays inside the screen, and at an edge covers the edge's own pixel.
TEST(DeviceSnapped, TheSliverLiesWholeInsideTheScreenAtEveryScale) {
    const auto device = [](int logical, double scale) {
        return static_cast<int>(std::lround(logical * scale));
    };
    for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5}) {
        for (const int device_width : {1280, 1366, 1920, 2560}) {
            const int width = device(device_width, 1.0 / scale);  // the screen, logical
            for (const Span wanted : {Span{width - 3, 3}, Span{0, 3}, Span{width / 2, 3}}) {
                SCOPED_TRACE(testing::Message() << "scale " << scale << ", screen " << width
                                                << ", wanted " << wanted.start);
                const Span got = DeviceSnapped(wanted, Span{0, width}, scale);
                const int from = device(got.start, scale);
                const int to = from + device(got.length, scale);
                const int high = device(width, scale);
                EXPECT_GE(from, 0);
                EXPECT_LE(to, high) << "past the screen's edge";
                EXPECT_LE(from, device(wanted.start, scale));
                EXPECT_GE(
                    to, std::min(device(wanted.start, scale) + device(wanted.length, scale), high));
                if (wanted.end() == width) {
                    EXPECT_EQ(to, high) << "the edge's pixel uncovered";
                }
                EXPECT_LE(got.length, wanted.length + 2);
            }
        }
    }
    // At scale 1 nothing moves; nothing inside the bounds gives nothing.
    EXPECT_EQ(DeviceSnapped(Span{1277, 3}, Span{0, 1280}, 1.0), (Span{1277, 3}));
    EXPECT_EQ(DeviceSnapped(Span{1300, 3}, Span{0, 1280}, 1.5), Span{});
    // The case that showed: 1920 device pixels at 1.5, the sliver at 1277 + 3 would end at 1921.
    EXPECT_EQ(DeviceSnapped(Span{1277, 3}, Span{0, 1280}, 1.5), (Span{1276, 4}));
}

TEST(ResizeRule, AppliesOnlyInTheNormalStateAwayFromTheWideWidth) {
    struct Case {
        WindowShowState state;
        int width;
        bool applies;
    };
    const std::vector<Case> cases = {
        {WindowShowState::Normal, twips::kNarrowWidth, true},
        {WindowShowState::Normal, 8000, true},
        {WindowShowState::Normal, 10000, true},
        {WindowShowState::Normal, 10499, true},
        {WindowShowState::Normal, 10500, false},
        {WindowShowState::Normal, 10515, true},
        {WindowShowState::Minimised, 8000, false},
        {WindowShowState::Minimised, 10500, false},
        {WindowShowState::Maximised, 8000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.state) << " width " << c.width);
        EXPECT_EQ(ResizeRuleApplies(c.state, c.width), c.applies);
    }
}

}  // namespace
}  // namespace abacor
