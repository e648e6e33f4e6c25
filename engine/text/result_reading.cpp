#include "engine/text/result_reading.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/decimal/decimal.h"
#include "engine/text/number_words.h"

namespace abacor {
namespace {

const NumberWords kSpokenWords = {
    {"wav_0", "wav_1", "wav_2", "wav_3", "wav_4", "wav_5", "wav_6", "wav_7", "wav_8", "wav_9"},
    {"", "wav_shi", "wav_bai", "wav_qian"},
    "wav_wan",
    "wav_yi",
    true,
    true,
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
    if (sign != 0 && !zero) prompts.push_back("wav_fu");
    append_number_words(whole, kSpokenWords, prompts);
    if (!fraction.empty()) {
        prompts.push_back("wav_dian");
        for (const char digit : fraction)
            prompts.push_back(kSpokenWords.digits[static_cast<std::size_t>(digit - '0')]);
    }
    return prompts;
}

}  // namespace abacor
