// An amount in the capitals of bills and vouchers (金额大写): 人民币壹仟肆佰零玖元伍角整.
#pragma once

#include <string>
#include <string_view>

#include "engine/decimal/decimal.h"

namespace abacor {

// Shown instead of the capitals when the amount is 10^16 or more.
inline constexpr std::string_view kCapitalsOutOfRangeText = "金额超出大写范围";
// Beside the capitals when the amount had digits below 分.
inline constexpr std::string_view kCapitalsRoundedNote = "已四舍五入到分";
// Beside the capitals of a negative amount.
inline constexpr std::string_view kCapitalsNegativeNote = "票据金额不能为负数";

struct AmountCapitals {
    enum class Status { ok, out_of_range, not_a_number };
    Status status = Status::not_a_number;
    std::string text;       // the capitals; empty unless ok
    bool rounded = false;   // digits below 分 were dropped
    bool negative = false;  // the capitals start 人民币负
};

// The amount rounded half away from zero to 分, written by the bank's rule: 元 and 整 after a
// final 元 or 角, one 零 for a run of zeros except one that ends on a 万 or 亿 digit, 零 after
// 元 when the 元 digit or 角 is zero and something follows, no 零元 below one 元.
AmountCapitals amount_capitals(const Decimal& amount);
// The same for a display text; a text that holds no number (a message, nothing) is not_a_number.
AmountCapitals amount_capitals(std::string_view display_text);

// What a user is told: the capitals, or the refusal beyond the range, or nothing.
std::string_view capitals_or_refusal(const AmountCapitals& capitals);

}  // namespace abacor
