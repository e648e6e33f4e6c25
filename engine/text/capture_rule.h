// Which clipboard texts the capture tick takes as a number.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace abacor {

// How many characters of the clipboard one tick looks at.
inline constexpr std::size_t kCapturedCharacters = 15;

// The longest run of whole-number digits a tick takes; a longer run is refused, so a tick never
// needs more than kCaptureReadBytes of the clipboard to decide.
inline constexpr std::size_t kLongestCapturedRun = 4095;
inline constexpr std::size_t kCaptureReadBytes = kLongestCapturedRun + 1;

// The part of the clipboard text a tick keeps: its first 15 characters, or, when those are all
// digits and the 16th is a digit too, the whole run of whole-number digits (a fraction or
// anything else after the run is dropped), so a long whole number is never cut.
std::string_view captured_part(std::string_view clipboard_text) noexcept;

// True for a non-empty text of ASCII digits with at most one point that is not a whole number
// equal to zero ("0", "000" are refused; "0.0", "5.", ".5" and "." are taken), and not a whole
// number beyond the decimal's range (or a run longer than kLongestCapturedRun).
bool capture_accepts(std::string_view captured) noexcept;

// What a tick puts into the display, or nothing: the captured part exactly as read when
// capture_accepts takes it; otherwise the number the paste rule reads in the whole text (a
// copied cell's line break, grouping commas, a minus or brackets, a currency sign), unless that
// number is zero.
std::optional<std::string> captured_number(std::string_view clipboard_text);

}  // namespace abacor
