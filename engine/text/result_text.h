// How a computed value is written into the display: rounding mode, places and the 15-character
// rule. Pure, so the window and the tests can use it without a Calculator.
#pragma once

#include <string>
#include <string_view>

#include "engine/decimal/calc_value.h"

namespace abacor {

// Decimal places from the Combo_Dot text: "0" to "4"; anything else counts as 0.
int places_from_text(std::string_view combo_dot_text) noexcept;

// The display text for `value` in the mode named by the Combo_Cut text (any text other than
// "直接舍去" or "四舍五入" is "不作处理"), with `places` fraction digits, trailing point removed.
std::string result_display_text(const CalcValue& value, std::string_view mode, int places);

// The places 补足小数位 pads the display to: those of the list while a rounding mode is chosen
// and the display shows a figure that is not being typed (nor the tax rate, sign 率); else 0.
int padded_places(std::string_view mode, std::string_view combo_dot_text, std::string_view sign,
                  bool typing) noexcept;

// The "不作处理" cut: at most 15 characters, taken only from fraction digits (an exponent part,
// the sign and the whole digits always stay, so the magnitude never changes).
std::string cut_to_fifteen(std::string_view text);

}  // namespace abacor
