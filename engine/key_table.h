// Every key of the keypad once: the button it is, the handler it runs, the keyboard keys that
// press it, the prompt it plays and the name a screen reader says. The window's buttons, the
// keyboard routing and abacor-keys all read this table, so a key cannot mean two things; the
// handlers take their prompts from it too, so a prompt is named here only.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/engine_host.h"

namespace abacor {

class Calculator;

// Modifier mask of a key release (Form_KeyUp's shift_mask).
inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;
// A release binding that acts whatever modifiers are held.
inline constexpr int kAnyMask = -1;

// A key's handler. Only the engine can run it, and only through Calculator::Press, which keeps
// what every key shares (the pasted number, the invariants) in one place.
class KeyHandler {
  public:
    using Click = void (Calculator::*)();
    constexpr KeyHandler(Click click) noexcept : click_(click) {}  // implicit: a table cell

  private:
    friend class Calculator;
    Click click_;
};

struct KeySpec {
    std::string_view id;     // the button's object name, "Cmd_7"
    std::string_view token;  // abacor-keys' token, "7"
    KeyHandler click;
    std::u16string_view characters;  // typed characters that press it (Form_KeyPress)
    int release_code = 0;            // Windows virtual key code that presses it on release, or 0
    int release_mask = kAnyMask;     // modifiers that release needs
    bool cancel = false;             // Esc presses it
    bool starts_new_number = false;  // types a number on; after a paste it begins a new one
    std::string_view prompt;         // what it plays when it does its work (read by its handler)
    std::string_view name;           // what a screen reader says, in Chinese
};

// In the keypad's reading order: top to bottom, left to right; S and H last.
[[nodiscard]] std::span<const KeySpec> key_table() noexcept;

// The key with that button name or driver token; null when there is none.
[[nodiscard]] const KeySpec* key_by_id(std::string_view id) noexcept;
[[nodiscard]] const KeySpec* key_by_token(std::string_view token) noexcept;

// A released key that acts on the windows rather than on the calculation; the window carries
// it out.
struct WindowKey {
    int release_code;
    int release_mask;  // as in KeySpec
    WindowAction action;
};
[[nodiscard]] std::span<const WindowKey> window_keys() noexcept;

// A key as the window's texts write it: the modifiers of `mask` (none for kAnyMask) before
// `key_name`, "Ctrl + S".
[[nodiscard]] std::string binding_name(std::string_view key_name, int mask);
// A release binding, "Ctrl + S", "F3", "Delete"; empty for a code the tables cannot name.
[[nodiscard]] std::string binding_name(int release_code, int release_mask);
// The key of the keyboard that presses `key` (its release binding, or Esc for the cancel key);
// empty when none does.
[[nodiscard]] std::string binding_name(const KeySpec& key);

}  // namespace abacor
