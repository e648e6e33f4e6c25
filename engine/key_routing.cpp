// The keyboard: typed characters and released keys routed through the key table.
#include "engine/calculator.h"
#include "engine/key_codes.h"
#include "engine/key_table.h"

namespace abacor {

void Calculator::Form_KeyPress(char16_t character) {
    for (const KeySpec& key : key_table()) {
        if (key.characters.find(character) != std::u16string_view::npos) return Press(key);
    }
}

void Calculator::Form_KeyUp(int key_code, int shift_mask) {
    // The codes in the table differ, so at most one key matches.
    for (const KeySpec& key : key_table()) {
        if (key.release_code == 0 || key.release_code != key_code) continue;
        if (key.release_mask != kAnyMask && key.release_mask != shift_mask) continue;
        return Press(key);
    }
    // Keys that act on the windows rather than on the calculation.
    if (key_code == kKeyF4 && shift_mask == kAltMask)
        host_.request_window_action(WindowAction::exit);
    if (key_code == kKeyF4 && shift_mask == 0) host_.request_window_action(WindowAction::tape);
    if (key_code == kKeyF2) host_.request_window_action(WindowAction::swap);
}

void Calculator::Escape() {
    for (const KeySpec& key : key_table()) {
        if (key.cancel) return Press(key);
    }
}

}  // namespace abacor
