// Which clipboard texts the capture tick takes as a number.
#pragma once

#include <cstddef>
#include <string_view>

namespace abacor {

// How many characters of the clipboard one tick looks at.
inline constexpr std::size_t kCapturedCharacters = 15;

// The part of the clipboard text a tick keeps (its first 15 characters).
std::string_view captured_part(std::string_view clipboard_text) noexcept;

// True for a non-empty text of ASCII digits with at most one point that is not a whole number
// equal to zero ("0", "000" are refused; "0.0", "5.", ".5" and "." are taken).
bool capture_accepts(std::string_view captured) noexcept;

}  // namespace abacor
