// The paste rule as a table: every form a person copies a number in, and what it refuses.
#include "engine/text/paste_rule.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using abacor::pasted_number;

TEST(PasteRule, TakesNumbersAsPeopleCopyThem) {
    const struct {
        const char* text;
        const char* number;
    } cases[] = {
        // plain, and the calculator's own form
        {"5", "5"},
        {"0075", "75"},
        {"1234.50", "1234.5"},
        {".5", "0.5"},
        {"5.", "5"},
        {"-0", "0"},
        {"0.000", "0"},
        // currency signs and words, before or after, with or without blanks
        {"¥1,234.50", "1234.5"},
        {"￥1,234.50", "1234.5"},
        {"$12.99", "12.99"},
        {"€ 7", "7"},
        {"£3.20", "3.2"},
        {"1,234.50元", "1234.5"},
        {"1,234.50 元", "1234.5"},
        {"RMB 100", "100"},
        {"CNY100", "100"},
        {"100 USD", "100"},
        {"eur 5", "5"},
        {"-$5", "-5"},
        {"$-5", "-5"},
        // surrounding blanks, tabs and line breaks
        {"  42 ", "42"},
        {"\t42\n", "42"},
        {"\r\n42\r\n", "42"},
        {"\u3000４２\u3000", "42"},
        // group separators in threes after the first group
        {"1,234,567", "1234567"},
        {"1，234，567", "1234567"},
        {"1'234'567.25", "1234567.25"},
        {"1’234.5", "1234.5"},
        {"1 234 567.5", "1234567.5"},
        {"1\u00A0234", "1234"},
        {"1\u2009234", "1234"},
        {"1\u202F234", "1234"},
        {"12,345", "12345"},
        {"123,456.789", "123456.789"},
        // full-width digits and point
        {"１２３．５", "123.5"},
        {"１，２３４", "1234"},
        // signs
        {"+7", "7"},
        {"-7", "-7"},
        {"\u22127", "-7"},
        {"－7", "-7"},
        {"＋7", "7"},
        // accounting parentheses
        {"(1,234.50)", "-1234.5"},
        {"（1,234.50）", "-1234.5"},
        {"(¥1,234.50)", "-1234.5"},
        {"¥(1,234.50)", "-1234.5"},
        {"(1,234.50) USD", "-1234.5"},
        // one trailing percent: the number itself
        {"12.5%", "12.5"},
        {"12.5 %", "12.5"},
        {"-3％", "-3"},
        // exponents within the decimal's range
        {"1.5E3", "1500"},
        {"2e-4", "0.0002"},
        {"2E+2", "200"},
        {"2e\u22122", "0.02"},
        {"1e-28", "0.0000000000000000000000000001"},
        {"7.9228162514264337593543950335E28", "79228162514264337593543950335"},
        {"0e9999", "0"},
        // the whole range, exactly
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        {"-79,228,162,514,264,337,593,543,950,335", "-79228162514264337593543950335"},
        {"0.1234567890123456789012345678", "0.1234567890123456789012345678"},
        {"1.000000000000000000000000000000000", "1"},
    };
    for (const auto& c : cases) {
        const auto number = pasted_number(c.text);
        ASSERT_TRUE(number.has_value()) << c.text;
        EXPECT_EQ(*number, c.number) << c.text;
    }
}

TEST(PasteRule, RefusesAnythingElse) {
    const std::string too_long = "1" + std::string(256, ' ');
    const std::string invalid_utf8 = "12\xff";
    const std::string with_nul(
        "1\0"
        "2",
        3);
    const char* const cases[] = {
        "",
        "   ",
        "\n",
        "¥",
        "USD",
        "-",
        ".",
        "%",
        "()",
        // two numbers
        "12 34",
        "1 2",
        "5 - 3",
        "1.5 2",
        "12\n34",
        "$5 $6",
        // letters and other characters
        "12a4",
        "a12",
        "12kg",
        "5e",
        "1.5E",
        "0x10",
        "1/2",
        "1_000",
        "EURO 5",
        "#5",
        // bad grouping
        "1,23,4",
        "1,2345",
        "1234,567",
        "12,34",
        ",123",
        "123,",
        "1,234 567",
        "1,234.567,8",
        "1.234,50",
        // points
        "1.2.3",
        "1..2",
        "1.2．3",
        // signs, parentheses, percents and currencies out of place or twice
        "--5",
        "+-5",
        "5-",
        "(5",
        "5)",
        "(-5)",
        "((5))",
        "-(5)",
        "5%%",
        "%5",
        "¥5元",
        "$5 USD",
        // more than the decimal holds: never rounded
        "79228162514264337593543950336",
        "123456789012345678901234567890",
        "0.12345678901234567890123456789",
        "1e-29",
        "1e29",
        "1e99999",
        "1.00000000000000000000000000001",
    };
    for (const char* text : cases) EXPECT_FALSE(pasted_number(text).has_value()) << text;
    EXPECT_FALSE(pasted_number(too_long).has_value());
    EXPECT_TRUE(pasted_number(too_long.substr(0, 256)).has_value());
    EXPECT_FALSE(pasted_number(invalid_utf8).has_value());
    EXPECT_FALSE(pasted_number(with_nul).has_value());
}

}  // namespace
