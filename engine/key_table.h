// Every key of the keypad once: the button it is, the handler it runs, the keyboard keys that
// press it, the prompt it plays and the name a screen reader says. The window's buttons, the
// keyboard routing and abacor-keys all read this table, so a key cannot mean two things.
#pragma once

#include <span>
#include <string_view>

namespace abacor {

class Calculator;

// Modifier mask of a key release (Form_KeyUp's shift_mask).
inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;
// A release binding that acts whatever modifiers are held.
inline constexpr int kAnyMask = -1;

struct KeySpec {
    std::string_view id;     // the button's object name, "Cmd_7"
    std::string_view token;  // abacor-keys' token, "7"
    void (Calculator::*click)();
    std::u16string_view characters;  // typed characters that press it (Form_KeyPress)
    int release_code = 0;            // Windows virtual key code that presses it on release, or 0
    int release_mask = kAnyMask;     // modifiers that release needs
    bool cancel = false;             // Esc presses it
    std::string_view prompt;         // the prompt it plays when it does its work, or ""
    std::string_view name;           // what a screen reader says, in Chinese
};

// In the keypad's reading order: top to bottom, left to right; S and H last.
std::span<const KeySpec> key_table() noexcept;

// The key with that button name or driver token; null when there is none.
const KeySpec* key_by_id(std::string_view id) noexcept;
const KeySpec* key_by_token(std::string_view token) noexcept;

}  // namespace abacor
