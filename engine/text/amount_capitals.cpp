#include "engine/text/amount_capitals.h"

#include <vector>

#include "engine/text/number_words.h"

namespace abacor {
namespace {

const NumberWords kCapitalWords = {
    {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"},
    {"", "拾", "佰", "仟"},
    "万",
    "亿",
    false,
};

// 10^16: the first amount whose capitals would need a unit past 万亿.
Decimal capitals_limit() {
    return Decimal::from_int(10'000'000'000'000'000);
}

}  // namespace

AmountCapitals amount_capitals(const Decimal& amount) {
    AmountCapitals result;
    const Decimal cents = amount.round(2, Rounding::half_away_from_zero);
    result.rounded = cents.compare(amount) != 0;
    const Decimal magnitude = cents.is_negative() ? cents.negated() : cents;
    if (magnitude.compare(capitals_limit()) >= 0) {
        result.status = AmountCapitals::Status::out_of_range;
        return result;
    }
    result.status = AmountCapitals::Status::ok;
    result.negative = cents.is_negative();

    // Plain notation with at most two places: "1409.5", "0.05", "325".
    const std::string plain = magnitude.to_string();
    const std::size_t point = plain.find('.');
    const std::string_view whole = std::string_view(plain).substr(0, point);
    std::string_view fraction;
    if (point != std::string::npos) fraction = std::string_view(plain).substr(point + 1);
    const int jiao = fraction.size() > 0 ? fraction[0] - '0' : 0;
    const int fen = fraction.size() > 1 ? fraction[1] - '0' : 0;
    const bool has_yuan = whole != "0";

    std::vector<std::string_view> words = {"人民币"};
    if (result.negative) words.push_back("负");
    if (has_yuan || (jiao == 0 && fen == 0)) {
        append_number_words(whole, kCapitalWords, words);
        words.push_back("元");
    }
    if (jiao != 0) {
        if (has_yuan && whole.back() == '0') words.push_back("零");
        words.push_back(kCapitalWords.digits[static_cast<std::size_t>(jiao)]);
        words.push_back("角");
    } else if (fen != 0 && has_yuan) {
        words.push_back("零");
    }
    if (fen != 0) {
        words.push_back(kCapitalWords.digits[static_cast<std::size_t>(fen)]);
        words.push_back("分");
    } else {
        words.push_back("整");
    }
    for (const std::string_view word : words) result.text += word;
    return result;
}

AmountCapitals amount_capitals(std::string_view display_text) {
    const DecimalResult parsed = Decimal::parse(display_text);
    if (parsed.status == DecimalStatus::overflow) {
        AmountCapitals result;
        result.status = AmountCapitals::Status::out_of_range;
        return result;
    }
    if (!parsed.ok()) return {};
    return amount_capitals(parsed.value);
}

std::string_view capitals_or_refusal(const AmountCapitals& capitals) {
    switch (capitals.status) {
        case AmountCapitals::Status::ok:
            return capitals.text;
        case AmountCapitals::Status::out_of_range:
            return kCapitalsOutOfRangeText;
        case AmountCapitals::Status::not_a_number:
            break;
    }
    return {};
}

}  // namespace abacor
