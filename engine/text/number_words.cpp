#include "engine/text/number_words.h"

#include <cstddef>

namespace abacor {
namespace {

std::string_view without_leading_zeros(std::string_view digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
}

// `digits` starts with a non-zero digit.
void append_nonzero(std::string_view digits, const NumberWords& words, bool leading,
                    std::vector<std::string_view>& out) {
    const std::size_t size = digits.size();
    if (size > 4) {
        // The part below the unit: 8 digits under 亿, 4 under 万.
        const std::size_t low_size = size > 8 ? 8 : 4;
        append_nonzero(digits.substr(0, size - low_size), words, leading, out);
        out.push_back(low_size == 8 ? words.yi : words.wan);
        const std::string_view low = digits.substr(size - low_size);
        const std::string_view rest = without_leading_zeros(low);
        if (rest.empty()) return;
        // One 零 for the run of zeros before `rest`, unless the run ends on a 万 or 亿 digit:
        // 十万七千 and 壹亿柒仟, but 一百万零一百.
        const bool ends_on_unit = rest.size() % 4 == 0;
        if (low.front() == '0' && (!ends_on_unit || words.zero_for_empty_wan_group))
            out.push_back(words.digits[0]);
        append_nonzero(rest, words, false, out);
        return;
    }
    bool zero_run = false;
    for (std::size_t i = 0; i < size; ++i) {
        const int digit = digits[i] - '0';
        const std::size_t place = size - 1 - i;
        if (digit == 0) {
            zero_run = true;
            continue;
        }
        if (zero_run) out.push_back(words.digits[0]);
        zero_run = false;
        const bool bare_ten = words.bare_leading_ten && leading && i == 0 && place == 1;
        if (!(bare_ten && digit == 1)) out.push_back(words.digits[static_cast<std::size_t>(digit)]);
        if (place > 0) out.push_back(words.places[place]);
    }
}

}  // namespace

void append_number_words(std::string_view digits, const NumberWords& words,
                         std::vector<std::string_view>& out) {
    const std::string_view number = without_leading_zeros(digits);
    if (number.empty()) {
        out.push_back(words.digits[0]);
        return;
    }
    append_nonzero(number, words, true, out);
}

}  // namespace abacor
