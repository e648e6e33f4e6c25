// The one key table: every key once, its bindings and prompt as its handler has them, and one
// calculation through every key that tells any two handlers apart.
#include "engine/key_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "engine/key_codes.h"
#include "tests/engine/keys/every_key_sequence.h"
#include "tools/keys/key_script.h"

namespace abacor {
namespace {

using keys::Session;
using testing::kEveryKeySequence;

// What a step leaves that a person can see or the window is asked to do.
std::string observed(const Session& s) {
    const Controls& k = s.calculator.controls();
    std::string text = k.T_Show + '|' + k.T_Sign + '|' + k.T_Memory + '|' +
                       s.calculator.fields().GrandTotal + '|' +
                       (k.T_SoundSign_visible ? "voice" : "") + '|';
    for (const WindowAction action : s.host.actions) text += keys::action_name(action);
    text += '|';
    for (const auto& prompt : s.host.prompts) text += prompt.name + ' ';
    return text;
}

std::string expected(const testing::EveryKeyStep& step) {
    return std::string(step.display) + '|' + std::string(step.sign) + '|' +
           std::string(step.memory) + '|' + std::string(step.grand_total) + '|';
}

TEST(KeyTable, EveryKeyOnceWithDistinctBindings) {
    std::set<std::string_view> ids, tokens, names;
    std::set<char16_t> characters;
    std::set<std::pair<int, int>> releases;
    int cancel_keys = 0;
    for (const KeySpec& key : key_table()) {
        EXPECT_TRUE(ids.insert(key.id).second) << key.id;
        EXPECT_TRUE(tokens.insert(key.token).second) << key.token;
        EXPECT_TRUE(names.insert(key.name).second) << key.name;
        EXPECT_FALSE(key.name.empty()) << key.id;
        for (const char16_t c : key.characters) EXPECT_TRUE(characters.insert(c).second) << key.id;
        if (key.release_code != 0) {
            EXPECT_TRUE(releases.insert({key.release_code, key.release_mask}).second) << key.id;
        }
        cancel_keys += key.cancel;
    }
    for (const WindowKey& key : window_keys()) {
        EXPECT_TRUE(releases.insert({key.release_code, key.release_mask}).second)
            << binding_name(key.release_code, key.release_mask);
    }
    EXPECT_EQ(ids.size(), 33u);  // the 28 keypad keys, the 3 tax keys, S and H
    EXPECT_EQ(cancel_keys, 1);
}

TEST(KeyTable, BindingsAreNamedAsTheWindowsTextsWriteThem) {
    struct Case {
        int code, mask;
        const char* name;
    };
    const Case cases[] = {
        {kKeyS, kCtrlMask, "Ctrl + S"},
        {kKeyA, 0, "A"},
        {kKeyZ, kAnyMask, "Z"},
        {kKeyF1, kAnyMask, "F1"},
        {kKeyF12, kShiftMask | kCtrlMask | kAltMask, "Ctrl + Alt + Shift + F12"},
        {kKeyDelete, kShiftMask, "Shift + Delete"},
        {kKeyA - 1, 0, ""},
        {kKeyZ + 1, 0, ""},
        {kKeyF12 + 1, 0, ""},
        {0, kAnyMask, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(binding_name(c.code, c.mask), c.name) << c.code << ' ' << c.mask;
    }
    EXPECT_EQ(binding_name(*key_by_token("AC")), "Esc");
    EXPECT_EQ(binding_name(*key_by_token("7")), "");
}

TEST(KeyTable, TheSequenceIsRightKeyByKey) {
    Session s;
    std::set<std::string_view> pressed;
    for (const auto& step : kEveryKeySequence) {
        const KeySpec* key = key_by_id(step.button);
        ASSERT_NE(key, nullptr) << step.button;
        s.calculator.Press(*key);
        pressed.insert(step.button);
        EXPECT_TRUE(observed(s).starts_with(expected(step))) << step.button << ": " << observed(s);
    }
    EXPECT_EQ(pressed.size(), key_table().size()) << "every key is pressed";
    EXPECT_TRUE(observed(s).find("help") != std::string::npos);
}

// Runs the sequence with the handlers of keys a and b exchanged, each with what it does after
// a paste, as a table with two rows mixed up would.
std::string run_swapped(const KeySpec& a, const KeySpec& b) {
    Session s;
    std::string trace;
    for (const auto& step : kEveryKeySequence) {
        KeySpec key = *key_by_id(step.button);
        const KeySpec* other = key.id == a.id ? &b : key.id == b.id ? &a : nullptr;
        if (other != nullptr) {
            key.click = other->click;
            key.starts_new_number = other->starts_new_number;
        }
        s.calculator.Press(key);
        trace += observed(s) + '\n';
    }
    return trace;
}

TEST(KeyTable, SwappingAnyTwoHandlersChangesWhatTheSequenceShows) {
    const auto table = key_table();
    const std::string right = run_swapped(table[0], table[0]);
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            EXPECT_NE(run_swapped(table[i], table[j]), right)
                << table[i].id << " and " << table[j].id << " would pass swapped";
        }
    }
}

// Each key, pressed where it does its work, plays the prompt the table names (an operator in a
// chain says the result first).
TEST(KeyTable, EachKeyPlaysItsPrompt) {
    for (const KeySpec& key : key_table()) {
        Session s;
        s.calculator.Press(*key_by_token("voice"));
        for (const char* token : {"4", "+", "4"}) s.calculator.Press(*key_by_token(token));
        const std::size_t before = s.host.prompts.size();
        s.calculator.Press(key);
        const bool played = s.host.prompts.size() > before;
        if (key.prompt.empty()) {
            EXPECT_FALSE(played) << key.id;
        } else if (key.id == "Cmd_Sound") {
            EXPECT_FALSE(played) << "voice goes off without a word";
        } else {
            ASSERT_TRUE(played) << key.id;
            EXPECT_EQ(s.host.prompts.back().name, key.prompt) << key.id;
        }
    }
}

// The keyboard reaches the same keys: each typed character and release binding presses the
// key it is listed under.
TEST(KeyTable, KeyboardBindingsPressTheirKeys) {
    for (const KeySpec& key : key_table()) {
        for (const char16_t c : key.characters) {
            Session by_key, by_char;
            by_key.calculator.Press(*key_by_token("7"));
            by_char.calculator.Press(*key_by_token("7"));
            by_key.calculator.Press(key);
            by_char.calculator.Form_KeyPress(c);
            EXPECT_EQ(observed(by_char), observed(by_key)) << key.id;
        }
        if (key.release_code != 0) {
            Session by_key, by_release;
            by_key.calculator.Press(*key_by_token("7"));
            by_release.calculator.Press(*key_by_token("7"));
            by_key.calculator.Press(key);
            by_release.calculator.Form_KeyUp(key.release_code,
                                             key.release_mask == kAnyMask ? 0 : key.release_mask);
            EXPECT_EQ(observed(by_release), observed(by_key)) << key.id;
        }
    }
}

}  // namespace
}  // namespace abacor
