// The text form: never longer than the label, never a wrong magnitude.
#include "expr/eval/value_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

double parse(const std::string& s) {
    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    EXPECT_EQ(r.ec, std::errc()) << s;
    EXPECT_EQ(r.ptr, s.data() + s.size()) << s;
    return v;
}

TEST(ValueText, FitsTheLabelAndKeepsTheMagnitudeAcrossTheRange) {
    // Powers of ten, times awkward mantissas, both signs: the text, read back, is within the
    // rounding of the digits it kept (at least 8 of them).
    const double mantissas[] = {1, 1.5, 9.99999999999999, 3.141592653589793, 1.0 / 3, 7.77777777};
    for (int e = -307; e <= 307; ++e) {
        for (double m : mantissas) {
            for (double sign : {1.0, -1.0}) {
                double v = sign * m * std::pow(10.0, e);
                std::string s = abacor::value_text(v);
                ASSERT_LE(s.size(), abacor::value_text_width) << v;
                double back = parse(s);
                EXPECT_NEAR(back / v, 1.0, 1e-7) << s << " for " << v;
            }
        }
    }
}

TEST(ValueText, ExtremesOfTheDouble) {
    EXPECT_EQ(abacor::value_text(std::numeric_limits<double>::denorm_min()), "4.94065646E-324");
    EXPECT_EQ(abacor::value_text(-std::numeric_limits<double>::max()), "-1.7976931E+308");
    EXPECT_EQ(abacor::value_text(-0.0), "0");
}

TEST(ValueText, NoTrailingZerosNoPointOnWholeNumbers) {
    EXPECT_EQ(abacor::value_text(2.5000), "2.5");
    EXPECT_EQ(abacor::value_text(100), "100");
    EXPECT_EQ(abacor::value_text(-1e13), "-10000000000000");
    EXPECT_EQ(abacor::value_text(-1e14), "-1E+14");  // 15 digits and a sign do not fit
    EXPECT_EQ(abacor::value_text(1e-4), "0.0001");
}

}  // namespace
