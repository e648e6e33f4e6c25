// The text form of an evaluated value.
#pragma once

#include <cstddef>
#include <string>

namespace abacor {

// Longest text the result label shows.
inline constexpr std::size_t value_text_width = 15;

// At most 15 significant digits, no trailing fraction zeros, whole numbers without a point, and
// never longer than value_text_width, so that the label never cuts off an exponent or integer
// digits: plain from 0.0001 up to 15 integer digits ("-0.333333333333"), otherwise the exponent
// form with as many digits as fit ("1.23456789E+17", "1.41421356E-05").
// Zero (also -0) is "0". Not for non-finite values (gives "error").
std::string value_text(double v);

}  // namespace abacor
