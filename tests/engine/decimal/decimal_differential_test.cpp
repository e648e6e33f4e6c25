// The fast decimal against the exact reference model over many seeded random operands.
#include <gtest/gtest.h>

#include <string>

#include "engine/decimal/decimal.h"
#include "tests/engine/decimal/reference_decimal.h"

#ifndef ABACOR_DIFFERENTIAL_PAIRS
#define ABACOR_DIFFERENTIAL_PAIRS 100000
#endif

namespace abacor {
namespace {

namespace ref = reference;

constexpr std::uint64_t kSeed = 20261212;

Decimal to_fast(const ref::Value& v) {
    const DecimalResult r = Decimal::parse(ref::typed_text(v));
    EXPECT_TRUE(r.ok()) << ref::typed_text(v);
    return r.value;
}

// Empty when the fast result matches the reference, else a description of the difference.
std::string mismatch(const DecimalResult& fast, const ref::Outcome& slow) {
    if (fast.status != slow.status) {
        return "status " + std::to_string(static_cast<int>(fast.status)) + " instead of " +
               std::to_string(static_cast<int>(slow.status));
    }
    if (!fast.ok()) return {};
    const std::string want = ref::text_form(slow.value);
    if (fast.value.to_string() != want || fast.value.scale() != slow.value.scale ||
        fast.value.is_negative() != slow.value.negative) {
        return fast.value.to_string() + " (scale " + std::to_string(fast.value.scale()) +
               ") instead of " + want + " (scale " + std::to_string(slow.value.scale) + ")";
    }
    return {};
}

// Every operation on `pairs` operand pairs from `next` against the model, at most 20 reports.
template <typename Next>
void check_arithmetic(Next next, int pairs) {
    int failures = 0;
    for (int i = 0; i < pairs && failures < 20; ++i) {
        const ref::Value a = next(), b = next();
        const Decimal fa = to_fast(a), fb = to_fast(b);
        const std::string operands = ref::typed_text(a) + " , " + ref::typed_text(b);
        const struct {
            const char* name;
            DecimalResult fast;
            ref::Outcome slow;
        } results[] = {
            {"add", fa.add(fb), ref::add(a, b, false)},
            {"sub", fa.sub(fb), ref::add(a, b, true)},
            {"mul", fa.mul(fb), ref::mul(a, b)},
            {"div", fa.div(fb), ref::div(a, b)},
        };
        for (const auto& r : results) {
            const std::string difference = mismatch(r.fast, r.slow);
            if (!difference.empty()) {
                ADD_FAILURE() << r.name << " " << operands << ": " << difference;
                ++failures;
            }
        }
        if (fa.compare(fb) != ref::compare(a, b)) {
            ADD_FAILURE() << "compare " << operands;
            ++failures;
        }
    }
}

TEST(DecimalDifferential, ArithmeticMatchesTheExactModel) {
    ref::OperandSource source(kSeed);
    check_arithmetic([&] { return source.next(); }, ABACOR_DIFFERENTIAL_PAIRS);
}

TEST(DecimalDifferential, LongOperandsMatchTheExactModel) {
    // Both operands long, or one long beside any other shape.
    ref::OperandSource source(kSeed + 4);
    check_arithmetic([&] { return source.below(4) == 0 ? source.next() : source.next_long(); },
                     ABACOR_DIFFERENTIAL_PAIRS);
}

TEST(DecimalDifferential, ProductsAndSumsAtEveryCut) {
    // Mantissas of every length and scale whose products and aligned sums lose from 1 to 38
    // digits, with halves and exact multiples of powers of ten made likely.
    ref::OperandSource source(kSeed + 5);
    check_arithmetic(
        [&] {
            const int digits = 1 + source.below(29);
            ref::Value v{source.random_below(ref::pow10(digits)), source.below(29), false};
            if (v.mantissa > ref::max_mantissa()) v.mantissa = ref::max_mantissa();
            if (source.below(4) == 0) v.mantissa = v.mantissa / 10 * 10 + 5;
            // A few digits and a long run of zeros: products and sums above 2^64 whose
            // dropped digits are all zeros, where an estimated quotient falls one short.
            if (source.below(4) == 0)
                v.mantissa = (1 + source.below(99)) * ref::pow10(17 + source.below(10));
            v.negative = source.below(2) == 0 && v.mantissa != 0;
            return v;
        },
        ABACOR_DIFFERENTIAL_PAIRS);
}

TEST(DecimalDifferential, QuotientsNextToTheLargestMantissa) {
    // a / b with a just below (2^96 - 1 + u) × b / 10^k, u in [0.5, 1): the rounded quotient
    // overflows the mantissa at its first scale and must come from the unrounded digits.
    ref::OperandSource source(kSeed + 3);
    for (int i = 0; i < ABACOR_DIFFERENTIAL_PAIRS / 10; ++i) {
        const int digits = 1 + source.below(18);
        const ref::Int m = ref::pow10(digits - 1) +
                           source.random_below(ref::pow10(digits) - ref::pow10(digits - 1));
        const ref::Int u = 50 + source.random_below(50);  // hundredths
        // Equal scales keep the quotient's first fitting scale at `digits`.
        const int scale = source.below(29 - digits);
        const ref::Value a{(ref::max_mantissa() * 100 + u) * m / (ref::pow10(digits) * 100), scale,
                           false};
        const ref::Value b{m, scale, source.below(2) == 0};
        const std::string difference = mismatch(to_fast(a).div(to_fast(b)), ref::div(a, b));
        ASSERT_TRUE(difference.empty())
            << ref::typed_text(a) << " / " << ref::typed_text(b) << ": " << difference;
    }
}

TEST(DecimalDifferential, RoundingMatchesTheExactModel) {
    ref::OperandSource source(kSeed + 1);
    const Rounding rules[] = {Rounding::half_even, Rounding::half_away_from_zero,
                              Rounding::toward_zero};
    for (int i = 0; i < ABACOR_DIFFERENTIAL_PAIRS / 4; ++i) {
        const ref::Value v = source.next();
        const int places = source.below(30);
        const Rounding rule = rules[source.below(3)];
        const Decimal rounded = to_fast(v).round(places, rule);
        const ref::Value want = ref::round(v, std::min(places, 28), rule);
        ASSERT_EQ(rounded.to_string(), ref::text_form(want))
            << ref::typed_text(v) << " to " << places << " rule " << static_cast<int>(rule);
        ASSERT_EQ(rounded.scale(), want.scale) << ref::typed_text(v) << " to " << places;
    }
}

TEST(DecimalDifferential, ParsingLongTextsMatchesTheExactModel) {
    ref::OperandSource source(kSeed + 2);
    for (int i = 0; i < ABACOR_DIFFERENTIAL_PAIRS / 4; ++i) {
        // Up to 40 digits, the point anywhere, sometimes an exponent: more than fits.
        std::string digits;
        const int length = 1 + source.below(40);
        for (int k = 0; k < length; ++k) digits += static_cast<char>('0' + source.below(10));
        if (source.below(3) == 0) digits[static_cast<std::size_t>(source.below(length))] = '5';
        const int fraction = source.below(length + 1);
        const int exponent = source.below(4) == 0 ? source.below(61) - 30 : 0;
        const bool negative = source.below(2) == 0;
        std::string text = (negative ? "-" : "") + digits.substr(0, digits.size() - fraction) +
                           "." + digits.substr(digits.size() - fraction);
        if (exponent != 0) text += "E" + std::to_string(exponent);

        const ref::Int mantissa = ref::from_digits(digits);
        const int natural = fraction - exponent;
        const ref::Int num = natural < 0 ? mantissa * ref::pow10(-natural) : mantissa;
        const ref::Int den = ref::pow10(natural < 0 ? 0 : natural);
        const std::string difference =
            mismatch(Decimal::parse(text), ref::fit(num, den, negative, std::max(natural, 0)));
        ASSERT_TRUE(difference.empty()) << text << ": " << difference;
    }
}

}  // namespace
}  // namespace abacor
