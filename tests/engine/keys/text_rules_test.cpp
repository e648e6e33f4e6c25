// The pure text rules behind the keys: result texts, capture acceptance, the root's reading of
// the display, and character-wise cuts of UTF-8 texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/square_root.h"
#include "engine/text/capture_rule.h"
#include "engine/text/engine_texts.h"
#include "engine/text/result_text.h"
#include "engine/text/utf8_text.h"

namespace {

using namespace abacor;

TEST(CutToFifteen, DropsFractionDigitsOnly) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"0.3333333333333333333333333333", "0.3333333333333"},
        {"-0.3333333333333333333333333333", "-0.333333333333"},
        {"12345678901234.5", "12345678901234"},
        {"123456789000000000", "123456789000000000"},
        {"-1234567890123456789.25", "-1234567890123456789"},
        {"1.58113883008419E-05", "1.581138830E-05"},
        {"1.5E+20", "1.5E+20"},
        {"123456789012345.6789E+20", "123456789012345E+20"},
        {"5", "5"},
    };
    for (const auto& c : cases) EXPECT_EQ(cut_to_fifteen(c.text), c.shown) << c.text;
}

TEST(ResultDisplayText, HugeDoublesStayWholeInEveryMode) {
    const CalcValue huge = CalcValue::real(1.5e35);
    for (const std::string_view mode : {kModeNone, kModeCut, kModeRound})
        for (int places = 0; places <= 4; ++places)
            EXPECT_EQ(result_display_text(huge, mode, places), "1.5E+35") << mode << places;
}

TEST(ResultDisplayText, SmallDoublesAreCutAndRoundedInPlainNotation) {
    const CalcValue small = CalcValue::real(0.000015811388300841898);
    EXPECT_EQ(result_display_text(small, kModeCut, 0), "0");
    EXPECT_EQ(result_display_text(small, kModeCut, 4), "0.0000");
    EXPECT_EQ(result_display_text(small, kModeRound, 4), "0");
    EXPECT_EQ(result_display_text(CalcValue::real(0.00015), kModeRound, 4), "0.0002");
}

TEST(PlacesFromText, OnlyTheListEntriesCount) {
    EXPECT_EQ(places_from_text("3"), 3);
    EXPECT_EQ(places_from_text("4"), 4);
    EXPECT_EQ(places_from_text(""), 0);
    EXPECT_EQ(places_from_text("5"), 0);
    EXPECT_EQ(places_from_text("12"), 0);
}

TEST(CaptureAccepts, PlainNonNegativeNumbersOnly) {
    for (const char* taken : {"123.45", "0.0", "5.", ".5", ".", "99999999999999", "000000000001"})
        EXPECT_TRUE(capture_accepts(taken)) << taken;
    for (const char* refused : {"", "0", "000", "000000000000000", "-5", "1,000", "5 ", " 5", "1/2",
                                "1.2.3", "5\n", "１２３", "1e5", "+5"})
        EXPECT_FALSE(capture_accepts(refused)) << refused;
}

TEST(CapturedPart, LongWholeNumbersAreTakenWholeWithinTheDecimalsRange) {
    struct Case {
        std::string clipboard, part;
        bool accepted;
    };
    const std::string largest = "79228162514264337593543950335";
    const Case cases[] = {
        {"1234567890123456", "1234567890123456", true},
        {"1234567890123456.75", "1234567890123456", true},  // the fraction is dropped
        {"123456789012345.75", "123456789012345", true},    // a cut as before
        {"1234567890.123456789", "1234567890.1234", true},
        {largest, largest, true},
        {"0000" + largest, "0000" + largest, true},
        {"79228162514264337593543950336", "79228162514264337593543950336", false},
        {std::string(10 * 1024 * 1024, '1'), std::string(10 * 1024 * 1024, '1'), false},
        {std::string(4094, '0') + "5", std::string(4094, '0') + "5", true},
        {std::string(4095, '0') + "5", std::string(4095, '0') + "5", false},  // too long to show
        {std::string(20, '0'), std::string(20, '0'), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(captured_part(c.clipboard), c.part) << c.clipboard.substr(0, 40);
        EXPECT_EQ(capture_accepts(captured_part(c.clipboard)), c.accepted)
            << c.clipboard.substr(0, 40);
    }
    // A capture never needs more of the clipboard than it reads.
    EXPECT_GT(kCaptureReadBytes, kLongestCapturedRun);
}

TEST(SquareRootOfText, ReadsNumbersTheDisplayCanHold) {
    EXPECT_EQ(square_root_of_text("9"), 3.0);
    EXPECT_EQ(square_root_of_text(" 0. "), 0.0);
    EXPECT_EQ(square_root_of_text(".25"), 0.5);
    EXPECT_EQ(square_root_of_text("1E+20"), 1e10);
    EXPECT_NEAR(*square_root_of_text("1.5E-05"), std::sqrt(1.5e-5), 1e-18);
    EXPECT_EQ(square_root_of_text(std::string(40, '9')).has_value(), true);  // beyond a decimal
    for (const char* refused : {"", ".", "-9", "-", "0不能为除数", "溢出", "1E", "1..2", "inf",
                                "nan", "1e400", "0x10", "+4"})
        EXPECT_FALSE(square_root_of_text(refused).has_value()) << refused;
}

TEST(Utf8Text, CutsWholeCharacters) {
    EXPECT_EQ(first_characters("中文ab", 3), "中文a");
    EXPECT_EQ(first_characters("ab", 15), "ab");
    EXPECT_EQ(last_character("0不能为除数"), "数");
    EXPECT_EQ(without_last_character("0不能为除数"), "0不能为除");
    EXPECT_EQ(without_first_character("－5"), "5");
    EXPECT_EQ(character_count("a中😀"), 3u);
    // Malformed bytes: each stray byte is one character, nothing is read past the end.
    EXPECT_EQ(character_count(std::string("\x80\xff\xe4\xb8", 4)), 3u);
    EXPECT_EQ(without_last_character(std::string("a\xe4\xb8", 3)), "a");
    EXPECT_EQ(last_character(std::string("\xe4\xb8\xad\x80", 4)), "\x80");
    EXPECT_EQ(last_character(std::string(5, '\x80')), "\x80");
    EXPECT_EQ(last_character("a😀"), "😀");
    EXPECT_EQ(last_character(""), "");
    EXPECT_EQ(trim_blanks("  5 "), "5");
    EXPECT_EQ(trim_blanks("   "), "");
}

}  // namespace
