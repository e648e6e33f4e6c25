// Digit-group marks (千分位) for the display only: what leaves the window stays plain.
#pragma once

#include <string>
#include <string_view>

namespace abacor {

// "1234567.89" → "1,234,567.89", "-1234" → "-1,234", "1234." → "1,234."; the fraction is not
// grouped. A text that is not [-]digits[.digits] (an exponent form, a message) comes back as is.
std::string grouped_display_text(std::string_view text);

// 补足小数位: "12.5" with 2 places → "12.50", "-3" → "-3.00"; a text with as many places or
// more, or that is not [-]digits[.digits], comes back as is. `places` below 1: as is.
std::string padded_display_text(std::string_view text, int places);

}  // namespace abacor
