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

// T_Sign after the tax keys: the rate shown over the calculation, and a tax result standing
// (the total with tax, the amount without, the tax itself).
inline constexpr std::string_view kRateSign = "率";
inline constexpr std::string_view kWithTaxSign = "含";
inline constexpr std::string_view kWithoutTaxSign = "净";
inline constexpr std::string_view kTaxSign = "税";

// The tax keys' marks on the tape: "100 +税13%", "13 税额", "9 税率". The minus is U+2212.
inline constexpr std::string_view kAddTaxMark = "+税";
inline constexpr std::string_view kTakeTaxMark = "−税";
inline constexpr std::string_view kTaxAmountMark = "税额";
inline constexpr std::string_view kTaxRateMark = "税率";

// What the information area says when 税率 refuses a typed rate.
inline constexpr std::string_view kTaxRateRangeText = "税率应在0到100之间";
inline constexpr std::string_view kTaxRatePlacesText = "税率最多4位小数";

// What a key that does nothing in the state it found says.
inline constexpr std::string_view kAddToEmptyMemoryText =
    "缓存为空，M+ 不会新建缓存；请先用 MS 存入";
inline constexpr std::string_view kAddToOverflowedMemoryText = "缓存已溢出；请先按 MC 或 MS";
inline constexpr std::string_view kSaveWhileTypingText =
    "输入中的数字不存入缓存；请先按 ＝ 或运算键";
inline constexpr std::string_view kNothingToSaveText = "没有可存入缓存的数字";
inline constexpr std::string_view kReadEmptyMemoryText = "缓存为空";
inline constexpr std::string_view kAfterMessageText = "出错后不能接着运算；请输入新的数字";
inline constexpr std::string_view kNoNumberText = "请先输入数字";
inline constexpr std::string_view kNegativeRootText = "负数不能开平方";
inline constexpr std::string_view kTaxResultEqualsText = "价税已算出，＝ 不再重复";

// A message, whole, shortened by backspace or signed by the sign key ("0不能为", "溢", "-溢出"):
// still no number, so no result and no tape line. Shortened to its "0" it is the number 0.
inline bool is_message(std::string_view show) {
    if (show.starts_with('-')) show.remove_prefix(1);
    if (show.empty() || show.find_first_not_of("0123456789") == std::string_view::npos)
        return false;
    return kDivideByZeroText.starts_with(show) || kOverflowText.starts_with(show);
}

// Rounding modes of Combo_Cut, in list order.
inline constexpr std::string_view kModeNone = "不作处理";
inline constexpr std::string_view kModeCut = "直接舍去";
inline constexpr std::string_view kModeRound = "四舍五入";

// The resource type every prompt is played with.
inline constexpr std::string_view kPromptType = "wave";

}  // namespace abacor
