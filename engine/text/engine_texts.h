// Texts the engine writes into or compares with the controls.
#pragma once

#include <string_view>

namespace abacor {

// Operator glyphs of T_Sign.
inline constexpr std::string_view kPlusGlyph = "＋";   // U+FF0B
inline constexpr std::string_view kMinusGlyph = "－";  // U+FF0D
inline constexpr std::string_view kTimesGlyph = "×";   // U+00D7
inline constexpr std::string_view kDivideGlyph = "÷";  // U+00F7

// Messages that stand in the display instead of a number.
inline constexpr std::string_view kDivideByZeroText = "0不能为除数";
inline constexpr std::string_view kOverflowText = "溢出";

// Rounding modes of Combo_Cut, in list order.
inline constexpr std::string_view kModeNone = "不作处理";
inline constexpr std::string_view kModeCut = "直接舍去";
inline constexpr std::string_view kModeRound = "四舍五入";

// The resource type every prompt is played with.
inline constexpr std::string_view kPromptType = "wave";

}  // namespace abacor
