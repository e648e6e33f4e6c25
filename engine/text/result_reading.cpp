#include "engine/text/result_reading.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/decimal/decimal.h"
#include "engine/text/number_words.h"
#include "voice/prompt_names.h"

namespace abacor {
namespace {

namespace P = prompt_names;

const NumberWords kSpokenWords = {
    .digits = P::kDigits,
    .places = {"", P::kTen, P::kHundred, P::kThousand},
    .wan = P::kTenThousand,
    .yi = P::kHundredMillion,
    .bare_leading_ten = true,
    .zero_for_empty_wan_group = true,
};

bool all_digits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::vector<std::string_view> result_reading(std::string_view shown) {
    std::string plain(shown);
    if (plain.find_first_of("Ee") != std::string::npos) {
        const DecimalResult value = Decimal::parse(plain);
        if (!value.ok()) return {};
        plain = value.value.to_string();
    }
    const std::string_view text = plain;
    const std::size_t sign = !text.empty() && text.front() == '-' ? 1 : 0;
    const std::size_t point = std::min(text.find('.'), text.size());
    const std::string_view whole = text.substr(sign, point - sign);
    const std::string_view fraction = text.substr(std::min(point + 1, text.size()));
    if (whole.empty() || !all_digits(whole) || !all_digits(fraction)) return {};

    std::vector<std::string_view> prompts;
    const bool zero = whole.find_first_not_of('0') == std::string_view::npos &&
                      fraction.find_first_not_of('0') == std::string_view::npos;
    if (sign != 0 && !zero) prompts.push_back(P::kMinus);
    append_number_words(whole, kSpokenWords, prompts);
    if (!fraction.empty()) {
        prompts.push_back(P::kPoint);
        for (const char digit : fraction)
            prompts.push_back(kSpokenWords.digits[static_cast<std::size_t>(digit - '0')]);
    }
    return prompts;
}

}  // namespace abacor
