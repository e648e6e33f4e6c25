// The keyboard: typed characters and released keys routed through the key table.
#include "engine/calculator.h"
#include "engine/key_table.h"

namespace abacor {

void Calculator::Form_KeyPress(char16_t character) {
    for (const KeySpec& key : key_table()) {
        if (key.characters.find(character) != std::u16string_view::npos) return Press(key);
    }
}

namespace {

bool releases(int release_code, int release_mask, int key_code, int shift_mask) {
    return release_code != 0 && release_code == key_code &&
           (release_mask == kAnyMask || release_mask == shift_mask);
}

}  // namespace

void Calculator::Form_KeyDown(int key_code, int shift_mask) {
    if (key_code == 0) return;
    for (auto& [down, held] : keys_down_) {
        if (down == key_code) {
            held = shift_mask;  // auto-repeat, or a release the window never saw
            return;
        }
    }
    keys_down_.emplace_back(key_code, shift_mask);
}

bool Calculator::key_down(int key_code) const noexcept {
    for (const auto& [down, held] : keys_down_) {
        if (down == key_code) return true;
    }
    return false;
}

void Calculator::Form_KeyUp(int key_code, int shift_mask) {
    for (auto it = keys_down_.begin(); it != keys_down_.end(); ++it) {
        if (it->first == key_code) {
            shift_mask = it->second;
            keys_down_.erase(it);
            break;
        }
    }
    // A binding has one row in the two tables, so the order of the loops does not matter.
    for (const KeySpec& key : key_table()) {
        if (releases(key.release_code, key.release_mask, key_code, shift_mask)) return Press(key);
    }
    for (const WindowKey& key : window_keys()) {
        if (releases(key.release_code, key.release_mask, key_code, shift_mask))
            return host_.request_window_action(key.action);
    }
}

void Calculator::Escape() {
    for (const KeySpec& key : key_table()) {
        if (key.cancel) return Press(key);
    }
}

}  // namespace abacor
