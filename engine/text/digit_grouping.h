// Digit-group marks (千分位) for the display only: what leaves the window stays plain.
#pragma once

#include <string>
#include <string_view>

namespace abacor {

// "1234567.89" → "1,234,567.89", "-1234" → "-1,234", "1234." → "1,234."; the fraction is not
// grouped. A text that is not [-]digits[.digits] (an exponent form, a message) comes back as is.
std::string grouped_display_text(std::string_view text);

}  // namespace abacor
