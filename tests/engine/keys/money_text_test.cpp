// The accountant's text rules: the capitals of an amount, digit-group marks on the display and
// the reading of a result, each against a table and the first two against a model of their own.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/text/amount_capitals.h"
#include "engine/text/digit_grouping.h"
#include "engine/text/result_reading.h"
#include "engine/text/result_text.h"

namespace {

using namespace abacor;
using Status = AmountCapitals::Status;

TEST(AmountCapitals, FollowsTheBanksRule) {
    struct Case {
        const char* amount;
        const char* capitals;
        bool rounded = false;
        bool negative = false;
    };
    const Case cases[] = {
        {"1409.5", "人民币壹仟肆佰零玖元伍角整"},
        {"10", "人民币壹拾元整"},
        {"110", "人民币壹佰壹拾元整"},
        {"6007.14", "人民币陆仟零柒元壹角肆分"},
        {"1000100", "人民币壹佰万零壹佰元整"},
        {"10001000", "人民币壹仟万壹仟元整"},  // the run ends on the 万 digit
        {"107000.53", "人民币壹拾万柒仟元零伍角叁分"},
        {"1010000000", "人民币壹拾亿壹仟万元整"},  // ... on the 亿 digit
        {"100000001", "人民币壹亿零壹元整"},
        {"100007000", "人民币壹亿柒仟元整"},  // the run through the 万 digit ends on it
        {"100070000", "人民币壹亿零柒万元整"},
        {"1000000001000", "人民币壹万亿壹仟元整"},
        {"1000000010", "人民币壹拾亿零壹拾元整"},
        {"1000000000000", "人民币壹万亿元整"},
        {"1000100000000000", "人民币壹仟万壹仟亿元整"},  // ... on the 万亿 digit
        {"1000010000000000", "人民币壹仟万零壹佰亿元整"},
        {"1000000010000000", "人民币壹仟万亿壹仟万元整"},
        {"1680.32", "人民币壹仟陆佰捌拾元零叁角贰分"},
        {"325.04", "人民币叁佰贰拾伍元零肆分"},
        {"320.04", "人民币叁佰贰拾元零肆分"},
        {"50000.5", "人民币伍万元零伍角整"},
        {"100.10", "人民币壹佰元零壹角整"},
        {"0.05", "人民币伍分"},
        {"0.5", "人民币伍角整"},
        {"0.55", "人民币伍角伍分"},
        {"0", "人民币零元整"},
        {"0.", "人民币零元整"},
        {"2.345", "人民币贰元叁角伍分", true},  // a double would hold 2.34499…
        {"1.005", "人民币壹元零壹分", true},
        {"0.004999", "人民币零元整", true},
        {"1.995", "人民币贰元整", true},
        {"1E-05", "人民币零元整", true},
        {"-0.001", "人民币零元整", true},
        {"-1409.5", "人民币负壹仟肆佰零玖元伍角整", false, true},
        {"-2.345", "人民币负贰元叁角伍分", true, true},
        {"9999999999999999.99",
         "人民币玖仟玖佰玖拾玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
        {"9999999999999999.994",
         "人民币玖仟玖佰玖拾玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分", true},
    };
    for (const Case& c : cases) {
        const AmountCapitals capitals = amount_capitals(std::string_view(c.amount));
        EXPECT_EQ(capitals.status, Status::ok) << c.amount;
        EXPECT_EQ(capitals.text, c.capitals) << c.amount;
        EXPECT_EQ(capitals.rounded, c.rounded) << c.amount;
        EXPECT_EQ(capitals.negative, c.negative) << c.amount;
        EXPECT_EQ(capitals_or_refusal(capitals), c.capitals) << c.amount;
    }
}

TEST(AmountCapitals, RefusesBeyondTheRangeAndWithoutANumber) {
    const struct {
        const char* shown;
        Status status;
    } cases[] = {
        {"9999999999999999.995", Status::out_of_range},  // rounds up to 10^16
        {"10000000000000000", Status::out_of_range},
        {"-10000000000000000", Status::out_of_range},
        {"1.5E+20", Status::out_of_range},
        {"79228162514264337593543950336", Status::out_of_range},
        {"溢出", Status::not_a_number},
        {"0不能为除数", Status::not_a_number},
        {"", Status::not_a_number},
        {"1,234", Status::not_a_number},
    };
    for (const auto& c : cases) {
        const AmountCapitals capitals = amount_capitals(std::string_view(c.shown));
        EXPECT_EQ(capitals.status, c.status) << c.shown;
        EXPECT_EQ(capitals.text, "") << c.shown;
        EXPECT_EQ(capitals_or_refusal(capitals),
                  c.status == Status::out_of_range ? kCapitalsOutOfRangeText : "")
            << c.shown;
    }
}

// Digit by digit from the top, with 万 and 亿 decided at the end of each section of four.
// `empty_wan_zero`: a run through a whole 万 group under 亿 keeps its 零 (the spoken form).
std::string model_whole(const std::vector<int>& digits, const char* const* numerals,
                        const char* const* places, bool bare_ten, bool empty_wan_zero = false) {
    std::string out;
    const int top = static_cast<int>(digits.size()) - 1;
    bool seen = false;
    bool zero_pending = false;
    for (int p = top; p >= 0; --p) {
        const int d = digits[static_cast<std::size_t>(p)];
        if (d != 0) {
            if (zero_pending) out += numerals[0];
            zero_pending = false;
            if (!(bare_ten && p == top && p % 4 == 1 && d == 1)) out += numerals[d];
            out += places[p % 4];
            seen = true;
        } else if (seen) {
            zero_pending = true;
        }
        if (p % 4 == 0 && p > 0) {
            bool section = false;
            const int reach = p == 8 ? top : p + 3;
            for (int q = p; q <= reach && q <= top; ++q)
                section |= digits[static_cast<std::size_t>(q)] != 0;
            if (section) out += p % 8 == 0 ? "亿" : "万";
            const bool keeps_zero = empty_wan_zero && !section && p % 8 == 4 && top > p + 3;
            if (d == 0 && digits[static_cast<std::size_t>(p - 1)] != 0 && !keeps_zero)
                zero_pending = false;
        }
    }
    if (!seen) out += numerals[0];
    return out;
}

const char* const kCapitalNumerals[] = {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};
const char* const kCapitalPlaces[] = {"", "拾", "佰", "仟"};
const char* const kSpokenNumerals[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
const char* const kSpokenPlaces[] = {"", "十", "百", "千"};

// Lowest digit first.
std::vector<int> digits_of(std::uint64_t value) {
    std::vector<int> digits;
    do {
        digits.push_back(static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0);
    return digits;
}

// Rounds in whole 分 on the digits themselves, half away from zero.
std::string model_capitals(std::uint64_t whole, const std::string& fraction, bool negative) {
    std::uint64_t cents = whole * 100;
    if (fraction.size() > 0) cents += static_cast<std::uint64_t>(fraction[0] - '0') * 10;
    if (fraction.size() > 1) cents += static_cast<std::uint64_t>(fraction[1] - '0');
    if (fraction.size() > 2 && fraction[2] >= '5') ++cents;
    if (cents >= 1'000'000'000'000'000'000ULL) return std::string(kCapitalsOutOfRangeText);
    const std::uint64_t yuan = cents / 100;
    const int jiao = static_cast<int>(cents / 10 % 10);
    const int fen = static_cast<int>(cents % 10);
    std::string out = "人民币";
    if (negative && cents != 0) out += "负";
    if (yuan != 0 || cents == 0)
        out += model_whole(digits_of(yuan), kCapitalNumerals, kCapitalPlaces, false) + "元";
    if (yuan != 0 && (yuan % 10 == 0 || jiao == 0) && cents % 100 != 0) out += "零";
    if (jiao != 0) out += std::string(kCapitalNumerals[jiao]) + "角";
    out += fen != 0 ? std::string(kCapitalNumerals[fen]) + "分" : std::string("整");
    return out;
}

// A random amount of 0 to 16 whole digits and 0 to 4 fraction digits.
struct RandomAmount {
    std::uint64_t whole;
    std::string fraction;
    bool negative;
    std::string text() const {
        std::string t = (negative ? "-" : "") + std::to_string(whole);
        if (!fraction.empty()) t += "." + fraction;
        return t;
    }
};

RandomAmount random_amount(std::mt19937_64& random) {
    RandomAmount amount;
    const int whole_digits = static_cast<int>(random() % 17);
    amount.whole = 0;
    for (int i = 0; i < whole_digits; ++i) {
        // Zeros half the time, so runs of zeros at every unit come up.
        const auto digit = random() % 2 == 0 ? 0 : random() % 10;
        amount.whole = amount.whole * 10 + digit;
    }
    const auto fraction_digits = random() % 5;
    for (std::uint64_t i = 0; i < fraction_digits; ++i)
        amount.fraction += static_cast<char>('0' + (random() % 3 == 0 ? 0 : random() % 10));
    amount.negative = random() % 4 == 0;
    return amount;
}

TEST(AmountCapitals, AgreesWithADigitByDigitModel) {
    std::mt19937_64 random(20261213);
    for (int i = 0; i < 20000; ++i) {
        const RandomAmount amount = random_amount(random);
        const std::string text = amount.text();
        EXPECT_EQ(std::string(capitals_or_refusal(amount_capitals(std::string_view(text)))),
                  model_capitals(amount.whole, amount.fraction, amount.negative))
            << text;
    }
}

// The prompts of a reading written as the characters they say.
std::string spoken(const std::vector<std::string_view>& prompts) {
    static const std::map<std::string_view, std::string_view> said = {
        {"wav_0", "零"},    {"wav_1", "一"},   {"wav_2", "二"},   {"wav_3", "三"},
        {"wav_4", "四"},    {"wav_5", "五"},   {"wav_6", "六"},   {"wav_7", "七"},
        {"wav_8", "八"},    {"wav_9", "九"},   {"wav_shi", "十"}, {"wav_bai", "百"},
        {"wav_qian", "千"}, {"wav_wan", "万"}, {"wav_yi", "亿"},  {"wav_dian", "点"},
        {"wav_fu", "负"},
    };
    std::string out;
    for (const std::string_view prompt : prompts) {
        const auto found = said.find(prompt);
        out += found == said.end() ? "?" : found->second;
    }
    return out;
}

TEST(ResultReading, ReadsByWanGroups) {
    const struct {
        const char* shown;
        const char* heard;
    } cases[] = {
        {"13579.08", "一万三千五百七十九点零八"},
        {"15", "十五"},
        {"10", "十"},
        {"115", "一百一十五"},
        {"105", "一百零五"},
        {"100100", "十万零一百"},
        {"100015", "十万零一十五"},
        {"150000", "十五万"},
        {"10985", "一万零九百八十五"},
        {"107000", "十万七千"},
        {"100000000", "一亿"},
        {"1010000000", "十亿一千万"},
        {"100000001", "一亿零一"},
        {"100007000", "一亿零七千"},  // not heard as 170 million
        {"1000000000000", "一万亿"},
        {"1000100000000000", "一千万一千亿"},
        {"10000000000000000", "一亿亿"},
        {"2000", "二千"},
        {"0", "零"},
        {"0.5", "零点五"},
        {"12.50", "十二点五零"},
        {"-3", "负三"},
        {"-0.25", "负零点二五"},
        {"1E-05", "零点零零零零一"},
        {"1.5E+20", "一万五千亿亿"},
        {"溢出", ""},
        {"0不能为除数", ""},
        {"", ""},
        {"1.5E+35", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(spoken(result_reading(c.shown)), c.heard) << c.shown;
    EXPECT_EQ(
        result_reading("13579.08"),
        (std::vector<std::string_view>{"wav_1", "wav_wan", "wav_3", "wav_qian", "wav_5", "wav_bai",
                                       "wav_7", "wav_shi", "wav_9", "wav_dian", "wav_0", "wav_8"}));
}

TEST(ResultReading, AgreesWithADigitByDigitModel) {
    std::mt19937_64 random(1409);
    for (int i = 0; i < 20000; ++i) {
        const RandomAmount amount = random_amount(random);
        const std::string text = amount.text();
        std::string heard =
            amount.negative && (amount.whole != 0 ||
                                amount.fraction.find_first_not_of('0') != std::string::npos)
                ? "负"
                : "";
        heard += model_whole(digits_of(amount.whole), kSpokenNumerals, kSpokenPlaces, true, true);
        if (!amount.fraction.empty()) heard += "点";
        for (const char digit : amount.fraction) heard += kSpokenNumerals[digit - '0'];
        EXPECT_EQ(spoken(result_reading(text)), heard) << text;
    }
}

TEST(GroupedDisplayText, MarksTheWholeDigitsOnly) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"1234567.89", "1,234,567.89"},
        {"-1234", "-1,234"},
        {"1234.", "1,234."},
        {"123", "123"},
        {"1234", "1,234"},
        {"-123456.7", "-123,456.7"},
        {"0.1234567", "0.1234567"},
        {"1234567890123456789012345678", "1,234,567,890,123,456,789,012,345,678"},
        {"1.5E+20", "1.5E+20"},
        {"1.58113883008419E-05", "1.58113883008419E-05"},
        {"溢出", "溢出"},
        {"0不能为除数", "0不能为除数"},
        {"", ""},
        {"-", "-"},
        {".", "."},
        {"1,234", "1,234"},
    };
    for (const auto& c : cases) EXPECT_EQ(grouped_display_text(c.text), c.shown) << c.text;
}

TEST(PaddedDisplay, FillsTheFractionToThePlacesAndLeavesTheRest) {
    const struct {
        const char* text;
        int places;
        const char* shown;
    } cases[] = {
        {"12.5", 2, "12.50"},
        {"-3", 2, "-3.00"},
        {"12", 4, "12.0000"},
        {"0.125", 2, "0.125"},
        {"12.5", 1, "12.5"},
        {"12.5", 0, "12.5"},
        {"1.5E+20", 2, "1.5E+20"},
        {"溢出", 2, "溢出"},
        {"", 2, ""},
        {"-", 2, "-"},
        {"12.", 2, "12.00"},
        {"1234567.8", 2, "1234567.80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(padded_display_text(c.text, c.places), c.shown) << c.text << " " << c.places;
    // The places only while a rounding mode is chosen and no number is being typed.
    EXPECT_EQ(padded_places("四舍五入", "2", "", false), 2);
    EXPECT_EQ(padded_places("直接舍去", "3", "＋", false), 3);
    EXPECT_EQ(padded_places("不作处理", "2", "", false), 0);
    EXPECT_EQ(padded_places("四舍五入", "2", "", true), 0);
    EXPECT_EQ(padded_places("四舍五入", "2", "率", false), 0);
}

}  // namespace
