#include "engine/capture_rule.h"

#include "engine/utf8_text.h"

namespace abacor {

std::string_view captured_part(std::string_view clipboard_text) noexcept {
    return first_characters(clipboard_text, kCapturedCharacters);
}

bool capture_accepts(std::string_view captured) noexcept {
    if (captured.empty()) return false;
    int points = 0;
    bool all_zero = true;
    for (const char c : captured) {
        if (c == '.') {
            if (++points > 1) return false;
        } else if (c >= '0' && c <= '9') {
            if (c != '0') all_zero = false;
        } else {
            return false;  // '/', '-', blanks, line breaks, anything non-ASCII
        }
    }
    // Zero is judged on the digits themselves, so any length works.
    return points == 1 || !all_zero;
}

}  // namespace abacor
