// Which pasted texts the calculator takes as a number: one number written the way people copy
// numbers from statements, spreadsheets and shops, or nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace abacor {

// Longer texts are refused without being looked at.
inline constexpr std::size_t kPasteMaxCharacters = 256;

// The number in the calculator's own form ("¥1,234.50" gives "1234.5", "(1,234.50)" gives
// "-1234.5", "１２３．５" gives "123.5", "12.5%" gives "12.5"); nothing for a text that is not
// exactly one number or whose value the decimal cannot hold exactly.
std::optional<std::string> pasted_number(std::string_view utf8_text);

}  // namespace abacor
