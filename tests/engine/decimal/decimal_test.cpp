// Behaviour of the decimal number beyond the reference vectors: edges of parsing, signs,
// scales, rounding rules, comparison and the double conversions.
#include "engine/decimal/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "tests/engine/decimal/decimal_test_text.h"

namespace abacor {
namespace {

const char* const kMax = "79228162514264337593543950335";

using test::dec;
using test::shown;

TEST(DecimalParse, AcceptsAndRejects) {
    const struct {
        std::string text, expected;
    } cases[] = {
        {"1.5E+20", "150000000000000000000"},
        {"-2.5e-3", "-0.0025"},
        {"1E-400", "0"},
        {"-1E-400", "0"},
        {"1E+400", "overflow"},
        {"0E+400", "0"},
        {"1E99999999999999999999999", "overflow"},
        {"1E-99999999999999999999999", "0"},
        {"\t7\r\n", "7"},
        {"-0.000", "0"},
        {"000000000000000000000000000000000000000000000001", "1"},
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
        {"0.00000000000000000000000000025", "0.0000000000000000000000000002"},
        {"7.92281625142643375935439503355", "7.922816251426433759354395034"},  // odd tie up: no fit
        {"79228162514264337593543950335.4999", kMax},
        {"79228162514264337593543950335.5", "overflow"},
        {"-79228162514264337593543950336", "overflow"},
        {std::string(1000, '9'), "overflow"},
        {"0." + std::string(1000, '0') + "1", "0"},
        {"1." + std::string(1000, '0') + "1", "1"},
        {"0.5" + std::string(1000, '0') + "1", "0.5"},
        {"1e", "invalid"},
        {"1e+", "invalid"},
        {"e5", "invalid"},
        {".e5", "invalid"},
        {"--5", "invalid"},
        {"+-5", "invalid"},
        {"5-", "invalid"},
        {"1,5", "invalid"},
        {"1 5", "invalid"},
        {"0x10", "invalid"},
        {"   ", "invalid"},
        {"-.", "invalid"},
        {"NaN", "invalid"},
        {"Infinity", "invalid"},
        {std::string("5\0", 2), "invalid"},
        {"0不能为除数", "invalid"},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(Decimal::parse(c.text)), c.expected) << c.text;
}

TEST(DecimalParse, KeepsTheTypedScale) {
    EXPECT_EQ(dec("1.50").scale(), 2);
    EXPECT_EQ(dec("5.").scale(), 0);
    EXPECT_EQ(dec("1E-05").scale(), 5);
    EXPECT_EQ(dec("0." + std::string(40, '0')).scale(), 28);
}

TEST(DecimalText, PlainNotation) {
    EXPECT_EQ(Decimal().to_string(), "0");
    EXPECT_EQ(dec("-0.5").to_string(), "-0.5");
    EXPECT_EQ(dec("-" + std::string(kMax)).to_string(), "-" + std::string(kMax));
    EXPECT_EQ(dec("7.9228162514264337593543950335").to_string(), "7.9228162514264337593543950335");
    EXPECT_EQ(dec("-0.0000000000000000000000000001").to_string(),
              "-0.0000000000000000000000000001");
    EXPECT_EQ(dec("100.000").to_string(), "100");
    EXPECT_EQ(dec("18446744073709551616").to_string(), "18446744073709551616");  // 2^64
    EXPECT_EQ(Decimal::from_int(std::numeric_limits<std::int64_t>::min()).to_string(),
              "-9223372036854775808");
    EXPECT_EQ(Decimal::from_int(-42).to_string(), "-42");
}

TEST(DecimalArithmetic, SignsAndZeros) {
    EXPECT_EQ(shown(dec("-6").div(dec("-3"))), "2");
    EXPECT_EQ(shown(dec("6").div(dec("-3"))), "-2");
    EXPECT_EQ(shown(dec("0").div(dec("-5"))), "0");
    EXPECT_FALSE(dec("0").div(dec("-5")).value.is_negative());
    EXPECT_FALSE(dec("-1.5").mul(dec("0")).value.is_negative());
    EXPECT_FALSE(dec("-1.5").add(dec("1.50")).value.is_negative());
    EXPECT_EQ(shown(dec("0").div(dec("0"))), "divide_by_zero");
    EXPECT_EQ(shown(dec("-0.000").div(dec("0.00"))), "divide_by_zero");
}

TEST(DecimalArithmetic, OverflowBothWays) {
    const Decimal max = dec(kMax);
    EXPECT_EQ(shown(max.negated().sub(dec("1"))), "overflow");
    EXPECT_EQ(shown(max.negated().mul(dec("2"))), "overflow");
    EXPECT_EQ(shown(max.mul(dec("-1.0000000000000000000000000001"))), "overflow");
    EXPECT_EQ(shown(max.div(dec("-0.9999999999999999999999999999"))), "overflow");
    EXPECT_EQ(shown(max.div(dec("1.0000000000000000000000000001"))),
              "79228162514264337593543950327");
    EXPECT_EQ(shown(max.mul(dec("0.1"))), "7922816251426433759354395033.5");
    EXPECT_EQ(shown(max.mul(max)), "overflow");
}

TEST(DecimalArithmetic, ScalesOfResults) {
    EXPECT_EQ(dec("2.5").mul(dec("2")).value.scale(), 1);  // 5.0, shown as 5
    EXPECT_EQ(dec("1.50").div(dec("1")).value.scale(), 1);
    EXPECT_EQ(dec("10").div(dec("4")).value.scale(), 1);
    EXPECT_EQ(dec("1").div(dec("3")).value.scale(), 28);
    EXPECT_EQ(dec("100").div(dec("3")).value.scale(), 27);
    EXPECT_EQ(dec("0.0000000000000000000000000001").mul(dec("0.1")).value.scale(), 28);
}

TEST(DecimalArithmetic, QuotientNearTheTopTakesOnePlaceFewer) {
    EXPECT_EQ(shown(dec(kMax).div(dec("10000000000000000000000000000"))),
              "7.9228162514264337593543950335");
    // 7922816251426433759354395033.5714...: one place would round up past 2^96 - 1.
    EXPECT_EQ(shown(dec("55459713759985036315480765235").div(dec("7"))),
              "7922816251426433759354395034");
    EXPECT_EQ(shown(dec("7922816251426433759354395033.5").add(dec("0.06"))),
              "7922816251426433759354395034");
    // 7.92281625142643375935439503350000000000000000000000000000079... does not fit 28 places.
    EXPECT_EQ(shown(dec(kMax).div(dec("9999999999999999999999999999"))),
              "7.922816251426433759354395034");
}

TEST(DecimalRound, Rules) {
    const struct {
        const char* value;
        int places;
        Rounding rule;
        const char* expected;
    } cases[] = {
        {"2.5", 0, Rounding::half_even, "2"},
        {"3.5", 0, Rounding::half_even, "4"},
        {"-2.5", 0, Rounding::half_even, "-2"},
        {"0.125", 2, Rounding::half_even, "0.12"},
        {"0.135", 2, Rounding::half_even, "0.14"},
        {"0.1250000000000000000000000001", 2, Rounding::half_even, "0.13"},
        {"-0.005", 2, Rounding::half_away_from_zero, "-0.01"},
        {"-0.0049", 2, Rounding::half_away_from_zero, "0"},
        {"-0.999", 2, Rounding::toward_zero, "-0.99"},
        {"1.999", 2, Rounding::half_away_from_zero, "2"},
        {"7.9228162514264337593543950335", 0, Rounding::half_away_from_zero, "8"},
        {"1.23456", -3, Rounding::half_away_from_zero, "1"},
        {"1.23456", 99, Rounding::half_away_from_zero, "1.23456"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dec(c.value).round(c.places, c.rule).to_string(), c.expected)
            << c.value << " to " << c.places;
    }
    EXPECT_FALSE(dec("-0.001").round(2, Rounding::half_away_from_zero).is_negative());
    EXPECT_FALSE(dec("-0.001").round(2, Rounding::toward_zero).is_negative());
    EXPECT_EQ(dec("2.567").round(2, Rounding::toward_zero).scale(), 2);
}

TEST(DecimalCompare, ByValue) {
    EXPECT_TRUE(dec("2.50") == dec("2.5"));
    EXPECT_TRUE(dec("-0") == dec("0.000"));
    EXPECT_EQ(dec("-1").compare(dec("0.5")), -1);
    EXPECT_EQ(dec("-1").compare(dec("-2")), 1);
    EXPECT_EQ(dec("0.0000000000000000000000000001").compare(Decimal()), 1);
    EXPECT_EQ(dec(kMax).compare(dec("7.9228162514264337593543950335")), 1);
    EXPECT_EQ(dec("7.9228162514264337593543950335").compare(dec("7.922816251426433759354395034")),
              -1);
    EXPECT_EQ(dec("-" + std::string(kMax)).compare(dec("-7.9")), -1);
    EXPECT_TRUE(Decimal().negated().is_zero());
    EXPECT_FALSE(Decimal().negated().is_negative());
}

TEST(DecimalDouble, FromDouble) {
    EXPECT_EQ(shown(Decimal::from_double(std::nan(""))), "invalid");
    EXPECT_EQ(shown(Decimal::from_double(HUGE_VAL)), "overflow");
    EXPECT_EQ(shown(Decimal::from_double(-HUGE_VAL)), "overflow");
    EXPECT_EQ(shown(Decimal::from_double(-0.0)), "0");
    EXPECT_FALSE(Decimal::from_double(-0.0).value.is_negative());
    EXPECT_EQ(shown(Decimal::from_double(1e-300)), "0");
    EXPECT_EQ(shown(Decimal::from_double(std::numeric_limits<double>::denorm_min())), "0");
    EXPECT_EQ(shown(Decimal::from_double(-1.5)), "-1.5");
    EXPECT_EQ(Decimal::from_double(0.1).value.scale(), 1);
    EXPECT_EQ(shown(Decimal::from_double(7.9e28)), "79000000000000000000000000000");
    EXPECT_EQ(shown(Decimal::from_double(-std::sqrt(2.0))), "-1.4142135623731");
}

TEST(DecimalDouble, ToDouble) {
    EXPECT_EQ(dec("0.1").to_double(), 0.1);
    EXPECT_EQ(dec("-1.4142135623731").to_double(), -1.4142135623731);
    EXPECT_EQ(dec(kMax).to_double(), 79228162514264337593543950335.0);
    EXPECT_EQ(Decimal().to_double(), 0.0);
}

TEST(DecimalDouble, TextForm) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {-0.0, "0"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {0.0001, "0.0001"},
        {0.00001234, "1.234E-05"},
        {-2.5e-7, "-2.5E-07"},
        {1e100, "1E+100"},
        {-1e-100, "-1E-100"},
        {5e-324, "4.94065645841247E-324"},
        {1.7976931348623157e308, "1.79769313486232E+308"},
        {100.0, "100"},
        {-12.5, "-12.5"},
        {0.1 + 0.2, "0.3"},
        {std::nan(""), "NaN"},
        {HUGE_VAL, "Infinity"},
        {-HUGE_VAL, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(double_to_text(c.value), c.expected) << c.value;
}

TEST(DecimalDouble, TextFormReadsBack) {
    for (double v : {1e-5, 1.5e20, 2.0 / 3.0, -1e14, 3e-29}) {
        const DecimalResult back = Decimal::parse(double_to_text(v));
        ASSERT_TRUE(back.ok()) << v;
        EXPECT_EQ(back.value, Decimal::from_double(v).value) << v;
    }
}

}  // namespace
}  // namespace abacor
