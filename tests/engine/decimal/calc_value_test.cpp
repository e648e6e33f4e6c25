// CalcValue kinds, comparisons and conversions.
#include "engine/decimal/calc_value.h"

#include <gtest/gtest.h>

#include <cmath>

namespace abacor {
namespace {

Decimal dec(const char* text) {
    return Decimal::parse(text).value;
}

TEST(CalcValue, KindsAndTextForms) {
    EXPECT_EQ(CalcValue().kind(), CalcValue::Kind::empty);
    EXPECT_EQ(CalcValue().text_form(), "");
    EXPECT_EQ(CalcValue::text(" 12 ").text_form(), " 12 ");
    EXPECT_EQ(CalcValue::decimal(dec("2.50")).text_form(), "2.5");
    EXPECT_EQ(CalcValue::real(std::sqrt(2.0)).text_form(), "1.4142135623731");
    EXPECT_EQ(CalcValue::real(1e-5).text_form(), "1E-05");
    EXPECT_EQ(CalcValue::boolean(true).text_form(), "True");
    EXPECT_EQ(CalcValue::boolean(false).text_form(), "False");
    EXPECT_EQ(CalcValue::real(1.0).kind(), CalcValue::Kind::real);
    EXPECT_EQ(CalcValue::boolean(false).kind(), CalcValue::Kind::boolean);
}

TEST(CalcValue, TruthOfFlags) {
    EXPECT_FALSE(CalcValue().is_true());
    EXPECT_TRUE(CalcValue::boolean(true).is_true());
    EXPECT_FALSE(CalcValue::boolean(false).is_true());
    EXPECT_FALSE(CalcValue::text("True").is_true());
    EXPECT_FALSE(CalcValue::decimal(dec("1")).is_true());
}

TEST(CalcValue, ComparisonWithText) {
    EXPECT_TRUE(CalcValue().equals_text(""));
    EXPECT_TRUE(CalcValue().is_blank());
    EXPECT_TRUE(CalcValue::text("").is_blank());
    EXPECT_FALSE(CalcValue().equals_text("0"));
    EXPECT_FALSE(CalcValue::text(" ").is_blank());
    // A number never equals the empty text, zero included.
    EXPECT_FALSE(CalcValue::decimal(Decimal()).is_blank());
    EXPECT_FALSE(CalcValue::real(0.0).is_blank());
    EXPECT_FALSE(CalcValue::boolean(false).is_blank());
    EXPECT_TRUE(CalcValue::text("＋").equals_text("＋"));
    EXPECT_TRUE(CalcValue::decimal(dec("5.0")).equals_text("5"));
}

TEST(CalcValue, ConversionToDecimal) {
    EXPECT_EQ(CalcValue::text(" 12.5 ").to_decimal().value, dec("12.5"));
    EXPECT_EQ(CalcValue::decimal(dec("-3")).to_decimal().value, dec("-3"));
    EXPECT_EQ(CalcValue::real(std::sqrt(2.0)).to_decimal().value, dec("1.4142135623731"));
    EXPECT_EQ(CalcValue::real(1e-5).to_decimal().value, dec("0.00001"));
    EXPECT_EQ(CalcValue::real(1e29).to_decimal().status, DecimalStatus::overflow);

    for (const CalcValue& not_a_number :
         {CalcValue(), CalcValue::text("-"), CalcValue::text("."), CalcValue::text("0不能为除数"),
          CalcValue::boolean(true), CalcValue::real(std::nan(""))}) {
        EXPECT_EQ(not_a_number.to_decimal().status, DecimalStatus::invalid)
            << not_a_number.text_form();
        const DecimalResult zero = not_a_number.to_decimal_or_zero();
        EXPECT_TRUE(zero.ok());
        EXPECT_TRUE(zero.value.is_zero());
    }
    EXPECT_EQ(CalcValue::text("1E+40").to_decimal_or_zero().status, DecimalStatus::overflow);
    EXPECT_EQ(CalcValue::real(HUGE_VAL).to_decimal_or_zero().status, DecimalStatus::overflow);
}

}  // namespace
}  // namespace abacor
