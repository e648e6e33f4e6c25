#include "engine/text/capture_rule.h"

#include "engine/text/paste_rule.h"
#include "engine/text/utf8_text.h"

namespace abacor {
namespace {

bool is_digit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// The largest whole number a decimal holds, 2^96 - 1.
constexpr std::string_view kLargestWhole = "79228162514264337593543950335";

bool whole_beyond_range(std::string_view digits) noexcept {
    while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
    if (digits.size() != kLargestWhole.size()) return digits.size() > kLargestWhole.size();
    return digits > kLargestWhole;
}

}  // namespace

std::string_view captured_part(std::string_view clipboard_text) noexcept {
    std::size_t run = 0;
    while (run < clipboard_text.size() && is_digit(clipboard_text[run])) ++run;
    if (run > kCapturedCharacters) return clipboard_text.substr(0, run);
    return first_characters(clipboard_text, kCapturedCharacters);
}

bool capture_accepts(std::string_view captured) noexcept {
    if (captured.empty()) return false;
    int points = 0;
    bool all_zero = true;
    for (const char c : captured) {
        if (c == '.') {
            if (++points > 1) return false;
        } else if (is_digit(c)) {
            if (c != '0') all_zero = false;
        } else {
            return false;  // '/', '-', blanks, line breaks, anything non-ASCII
        }
    }
    if (points == 1) return true;
    // Zero is judged on the digits themselves, so any length works.
    if (all_zero) return false;
    return captured.size() <= kLongestCapturedRun && !whole_beyond_range(captured);
}

std::optional<std::string> captured_number(std::string_view clipboard_text) {
    const std::string_view part = captured_part(clipboard_text);
    if (capture_accepts(part)) return std::string(part);
    std::optional<std::string> number = pasted_number(clipboard_text);
    if (number && *number == "0") return std::nullopt;
    return number;
}

}  // namespace abacor
