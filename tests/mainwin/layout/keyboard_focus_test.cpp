// The main window without a mouse: the focus order, the arrows' neighbours in the keypad, and the
// focus ring, shown after the keyboard moved the focus and gone after a click.
#include "mainwin/layout/keyboard_focus.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <algorithm>
#include <set>

#include "engine/key_table.h"
#include "mainwin/layout/layout_table.h"
#include "mainwin/widgets/focus_ring.h"
#include "tests/mainwin/window/main_window_fixture.h"

namespace abacor {
namespace {

using keyboard_focus::Direction;

TEST(KeyboardFocusOrder, EveryKeyOnceAfterTheWindowButtonsAndSettings) {
    const std::vector<std::string>& order = keyboard_focus::keypad_part_order();
    const std::vector<std::string> head(order.begin(), order.begin() + 8);
    EXPECT_EQ(head,
              (std::vector<std::string>{"L_Mini", "L_Exit", "Combo_Cut", "Combo_Dot", "C_AutoCopy",
                                        "C_AutoLoad", "Cmd_Sound", "Cmd_Help"}));
    std::set<std::string> keys(order.begin() + 6, order.end());
    EXPECT_EQ(keys.size(), order.size() - 6) << "a stop twice";
    EXPECT_EQ(keys.size(), key_table().size());
    for (const KeySpec& key : key_table()) EXPECT_TRUE(keys.count(std::string(key.id))) << key.id;
    EXPECT_EQ(order[8], "Cmd_Save");
    // The grid ends at ＝; the extra row's keys, built when it is shown, follow it.
    const auto amount = std::ranges::find(order, "Cmd_Amount");
    std::vector<std::string> after(amount + 1, order.end());
    std::vector<std::string> extra;
    for (const layout::ExtraKey& key : layout::extra_row_keys()) extra.emplace_back(key.name);
    EXPECT_EQ(after, extra);
}

TEST(KeyboardFocusNeighbour, NearestFacingKeyOrNoneAtTheEdge) {
    struct Case {
        const char* from;
        Direction direction;
        const char* to;
    };
    const Case cases[] = {
        {"Cmd_5", Direction::up, "Cmd_8"},
        {"Cmd_5", Direction::down, "Cmd_2"},
        {"Cmd_5", Direction::left, "Cmd_4"},
        {"Cmd_5", Direction::right, "Cmd_6"},
        // S and H share the cell left of MS, above 7.
        {"Cmd_7", Direction::up, "Cmd_Help"},
        {"Cmd_Help", Direction::up, "Cmd_Sound"},
        {"Cmd_Sound", Direction::down, "Cmd_Help"},
        {"Cmd_Help", Direction::right, "Cmd_Save"},
        {"Cmd_Save", Direction::left, "Cmd_Sound"},  // level with both: the first read
        {"Cmd_Save", Direction::down, "Cmd_8"},
        // The keypad's edges.
        {"Cmd_Sign", Direction::up, ""},
        {"Cmd_Sign", Direction::left, ""},
        {"Cmd_Sound", Direction::up, ""},
        {"Cmd_Sound", Direction::left, ""},
        {"Cmd_CM", Direction::right, ""},
        {"Cmd_Amount", Direction::down, ""},
        {"Cmd_Amount", Direction::up, "Cmd_Division"},
        // Not a key.
        {"T_Show", Direction::down, ""},
        {"Combo_Cut", Direction::down, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyboard_focus::neighbour(c.from, c.direction), c.to)
            << c.from << " " << static_cast<int>(c.direction);
    }
}

class FocusRingTest : public MainWindowFixture {
  protected:
    FocusRing* ring() { return window_->findChild<FocusRing*>(); }
    QWidget* ringed() { return ring()->isVisible() ? ring()->widget() : nullptr; }
};

TEST_F(FocusRingTest, ShownAfterKeyboardMovesAndGoneAfterAClick) {
    ASSERT_NE(ring(), nullptr);
    EXPECT_FALSE(ring()->isVisible()) << "no ring before the keyboard moved the focus";
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(ringed(), control("L_Exit"));
    // Around the control, above its neighbours.
    EXPECT_EQ(ring()->geometry(),
              control("L_Exit")->geometry().adjusted(-FocusRing::kOutside, -FocusRing::kOutside,
                                                     FocusRing::kOutside, FocusRing::kOutside));
    control("Cmd_5")->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Up);
    EXPECT_EQ(ringed(), control("Cmd_8"));
    // Digits typed meanwhile are the calculator's; the focus stays.
    type("42");
    EXPECT_EQ(display(), "42");
    EXPECT_EQ(ringed(), control("Cmd_8"));

    click("Cmd_3");
    EXPECT_EQ(ringed(), nullptr) << "a click hides the ring";
    EXPECT_EQ(display(), "423");
    EXPECT_TRUE(control("Cmd_3")->hasFocus());
    key(Qt::Key_Tab);
    EXPECT_EQ(ringed(), control("Cmd_Subtration"));
}

TEST_F(FocusRingTest, InformationAreaTakesTheFocusOnlyWhileShown) {
    click("Cmd_Help");  // wide
    QWidget* tab = control("L_SM");
    EXPECT_EQ(tab->focusPolicy(), Qt::StrongFocus);
    control("Cmd_Amount")->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Tab);
    EXPECT_TRUE(tab->hasFocus());
    key(Qt::Key_Space);  // already the active tab: stays
    EXPECT_TRUE(control("T_SM")->isVisible());
    key(Qt::Key_Tab);
    key(Qt::Key_Space);
    EXPECT_TRUE(control("T_KJJ")->isVisible()) << "Space on a tab opens it";

    click("Cmd_Help");  // narrow again: the area is out of reach, H has the focus
    EXPECT_EQ(tab->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(control("Cmd_Help")->hasFocus());
}

}  // namespace
}  // namespace abacor
