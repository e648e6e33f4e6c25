// The keyboard as the design's texts tell it: each bound key named in its tooltip and in
// 快捷键列表, and every key 快捷键列表 names bound by the key tables or the window itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/key_table.h"
#include "mainwin/layout/info_texts.h"
#include "mainwin/layout/layout_table.h"
#include "mainwin/window/window_shortcuts.h"

namespace abacor {
namespace {

// The keys a tooltip names in its brackets: "清除当前数值 （Del 或 Delete）" names Del and Delete.
std::set<std::string> tooltip_keys(std::string_view tooltip) {
    constexpr std::string_view kOpen = "（", kClose = "）", kOr = " 或 ";
    std::set<std::string> keys;
    const auto open = tooltip.find(kOpen);
    if (open == std::string_view::npos) return keys;
    std::string_view inside = tooltip.substr(open + kOpen.size());
    inside = inside.substr(0, inside.find(kClose));
    for (auto cut = inside.find(kOr); cut != std::string_view::npos; cut = inside.find(kOr)) {
        keys.emplace(inside.substr(0, cut));
        inside.remove_prefix(cut + kOr.size());
    }
    keys.emplace(inside);
    return keys;
}

// The key each line of 快捷键列表 names: "  Ctrl + A  累计缓存。" names "Ctrl + A".
std::vector<std::string> listed_keys() {
    std::vector<std::string> keys;
    std::istringstream lines(info::kShortcuts);
    for (std::string line; std::getline(lines, line);) {
        const auto end = line.find("  ", 2);
        if (!line.starts_with("  ") || line[2] == ' ' || end == std::string::npos) {
            ADD_FAILURE() << "not a key and what it does: '" << line << "'";
            continue;
        }
        keys.push_back(line.substr(2, end - 2));
    }
    return keys;
}

// Bound keys that the design's 快捷键列表 leaves out.
const std::set<std::string> kNotListed = {"K", "Delete", "Esc"};

TEST(ShortcutTexts, EachBoundKeyIsInItsTooltipAndInTheList) {
    const std::vector<std::string> listed = listed_keys();
    // The grid's keys and the extra row's.
    const std::vector<layout::ControlRow> rows =
        layout::controls_with_extra_row(layout::extra_row_keys());
    std::set<std::string> bound;
    for (const KeySpec& key : key_table()) {
        const std::string binding = binding_name(key);
        if (binding.empty()) continue;
        bound.insert(binding);
        const auto found = std::ranges::find(rows, key.id, &layout::ControlRow::name);
        ASSERT_NE(found, rows.end()) << key.id;
        const layout::ControlRow* row = &*found;
        EXPECT_TRUE(tooltip_keys(row->tooltip).contains(binding))
            << key.id << " is bound to " << binding << " but its tooltip reads " << row->tooltip;
        const bool in_list = std::ranges::find(listed, binding) != listed.end();
        if (kNotListed.contains(binding)) {
            EXPECT_FALSE(in_list) << binding << " is in 快捷键列表 now: take it off kNotListed";
        } else {
            EXPECT_TRUE(in_list) << key.id << " is bound to " << binding
                                 << ", which 快捷键列表 does not name";
        }
    }
    for (const std::string& key : kNotListed)
        EXPECT_TRUE(bound.contains(key)) << key << " is no key's binding any more";
}

TEST(ShortcutTexts, EveryKeyTheListNamesIsBound) {
    std::set<std::string> bound;
    for (const KeySpec& key : key_table()) bound.insert(binding_name(key));
    for (const WindowKey& key : window_keys())
        bound.insert(binding_name(key.release_code, key.release_mask));
    for (const WindowShortcut& shortcut : window_shortcuts()) bound.insert(shortcut_name(shortcut));
    const std::vector<std::string> listed = listed_keys();
    ASSERT_FALSE(listed.empty());
    for (const std::string& key : listed)
        EXPECT_TRUE(bound.contains(key)) << "快捷键列表 names " << key << ", which nothing binds";
}

TEST(WindowShortcuts, TakeTheirOwnModifiersOnlyWithTheKeypadAside) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::optional<WindowCommand> command;
    };
    const Case cases[] = {
        {Qt::Key_V, Qt::ControlModifier, WindowCommand::paste},
        {Qt::Key_Insert, Qt::ShiftModifier | Qt::KeypadModifier, WindowCommand::paste},
        {Qt::Key_D, Qt::ControlModifier, WindowCommand::copy_capitals},
        {Qt::Key_Menu, Qt::NoModifier, WindowCommand::display_menu},
        {Qt::Key_F10, Qt::ShiftModifier, WindowCommand::display_menu},
        {Qt::Key_Z, Qt::ControlModifier, WindowCommand::undo_clear},
        {Qt::Key_V, Qt::NoModifier, std::nullopt},
        {Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, std::nullopt},
        {Qt::Key_Insert, Qt::NoModifier, std::nullopt},
        {Qt::Key_F10, Qt::NoModifier, std::nullopt},
        {Qt::Key_Menu, Qt::AltModifier, std::nullopt},
        {Qt::Key_S, Qt::ControlModifier, std::nullopt},  // MS, the calculator's on release
    };
    for (const Case& c : cases) {
        const WindowShortcut* shortcut = find_window_shortcut(c.key, c.modifiers);
        EXPECT_EQ(shortcut ? std::optional(shortcut->command) : std::nullopt, c.command)
            << "Qt key " << c.key << " with modifiers " << c.modifiers.toInt();
    }
}

}  // namespace
}  // namespace abacor
