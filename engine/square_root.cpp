#include "engine/square_root.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/text/utf8_text.h"

namespace abacor {

namespace {

bool is_digit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// Digits with at most one point and at least one digit, then an optional exponent part.
bool is_unsigned_number(std::string_view text) noexcept {
    std::size_t at = 0;
    std::size_t digits = 0;
    bool point = false;
    for (; at < text.size(); ++at) {
        if (is_digit(text[at])) {
            ++digits;
        } else if (text[at] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (at == text.size()) return true;
    if (text[at] != 'E' && text[at] != 'e') return false;
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (at == text.size()) return false;
    for (; at < text.size(); ++at)
        if (!is_digit(text[at])) return false;
    return true;
}

}  // namespace

std::optional<double> square_root_of_text(std::string_view display) noexcept {
    const std::string_view text = trim_blanks(display);
    if (!is_unsigned_number(text)) return std::nullopt;
    // from_chars is locale-free; give it a digit on both sides of a bare point.
    std::string number;
    try {
        number.reserve(text.size() + 2);
        if (text.front() == '.') number += '0';
        for (std::size_t i = 0; i < text.size(); ++i) {
            number += text[i];
            if (text[i] == '.' && (i + 1 == text.size() || !is_digit(text[i + 1]))) number += '0';
        }
    } catch (...) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc{} || end != number.data() + number.size()) return std::nullopt;
    const double root = std::sqrt(value);
    if (!std::isfinite(root)) return std::nullopt;
    return root;
}

}  // namespace abacor
