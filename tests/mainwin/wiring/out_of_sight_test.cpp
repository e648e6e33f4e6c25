// DockedOutOfSight: the state that focus loss leaves alone and the mouse entering reverses.
#include <gtest/gtest.h>

#include "mainwin/docking.h"

namespace abacor {
namespace {

constexpr int kScreen = 19200;  // 1280 px

DockState docked_at(bool zuo, bool you, bool shang, int left, int top) {
    DockState s;
    s.strips = EdgeStrips{zuo, you, shang};
    s.docked = true;
    s.left = left;
    s.top = top;
    return s;
}

TEST(DockedOutOfSight, OnlyADockedWindowSlidPastItsEdge) {
    const struct {
        DockState state;
        bool out;
    } cases[] = {
        {docked_at(false, true, true, 0, 900), false},         // left, shown
        {docked_at(false, true, true, 50 - 6645, 900), true},  // left, hidden
        {docked_at(false, true, true, -5970, 900), true},      // left, a window manager kept 10 %
        {docked_at(true, true, false, 900, 0), false},         // top, shown
        {docked_at(true, true, false, 900, 50 - 5820), true},  // top, hidden
        {docked_at(true, false, true, kScreen - 6645, 900), false},  // right, shown
        {docked_at(true, false, true, kScreen - 50, 900), true},     // right, hidden
        {docked_at(true, false, true, kScreen - 51, 900), false},    // right, one twip short
        {docked_at(true, true, true, -3000, 900), false},            // docked at no edge
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DockedOutOfSight(kScreen, c.state), c.out) << c.state.left << "," << c.state.top;
        DockState free = c.state;
        free.docked = false;
        EXPECT_FALSE(DockedOutOfSight(kScreen, free));
    }
    // What ToggleDockedHide hides is out of sight, and what it shows is not.
    for (DockState s : {docked_at(false, true, true, 0, 900), docked_at(true, true, false, 900, 0),
                        docked_at(true, false, true, kScreen - 6645, 900)}) {
        const DockState hidden = ToggleDockedHide(kScreen, s).state;
        EXPECT_TRUE(DockedOutOfSight(kScreen, hidden));
        EXPECT_FALSE(DockedOutOfSight(kScreen, ToggleDockedHide(kScreen, hidden).state));
    }
}

}  // namespace
}  // namespace abacor
