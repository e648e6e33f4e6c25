// The square-root key's reading of the display: a double, as the key computes in binary.
#pragma once

#include <optional>
#include <string_view>

namespace abacor {

// The root of the number written in `display` (blanks around it allowed; digits with at most one
// point, optionally a double's exponent part such as "1.5E-05"). Nothing for a text that is not
// such a number (a message, a lone point, a sign) or whose value a double cannot hold.
std::optional<double> square_root_of_text(std::string_view display) noexcept;

}  // namespace abacor
