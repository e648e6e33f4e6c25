// Whole numbers in Chinese words by 万 groups: one walk serves both the capitals on bills
// and the reading of a result, each with its own words.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace abacor {

struct NumberWords {
    std::array<std::string_view, 10> digits;  // 0..9
    std::array<std::string_view, 4> places;   // "", 十, 百, 千
    std::string_view wan;
    std::string_view yi;
    bool bare_leading_ten = false;  // 15 as 十五, not 一十五
    // An empty 万 group under 亿 still gets its 零 (一亿零七千): heard without it, 一亿七千
    // is 170 million. Bills may leave it out (壹亿柒仟元整 is what the bank's rule allows).
    bool zero_for_empty_wan_group = false;
};

// Appends the words of the whole number `digits` (decimal digits, no sign; leading zeros are
// skipped; no digits or only zeros give the word for 0). One 零 stands for a run of zeros
// inside the number, except a run that ends on a 万 or 亿 digit (the digit below it is then
// not zero) unless `zero_for_empty_wan_group` keeps it for a run through a whole 万 group; numbers
// of 10^16 and more nest 亿 (一万亿亿).
void append_number_words(std::string_view digits, const NumberWords& words,
                         std::vector<std::string_view>& out);

}  // namespace abacor
