// Reading a decimal from text, plain or in a double's exponent form.
#include "engine/decimal/decimal_internal.h"

namespace abacor {

using namespace decimal_detail;

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Enough significant digits for a 29-digit mantissa and its rounding digit, with room to spare.
constexpr int kKeptDigits = 40;

// The significant digits of a number: value = 0.d1 d2 d3 ... × 10^point.
struct Digits {
    std::uint8_t digit[kKeptDigits];
    int kept = 0;
    bool nonzero_beyond = false;  // a nonzero digit after the kept ones
    long long point = 0;
};

// What the digits from index `first` on amount to, in units of the digit before them.
Dropped dropped_from(const Digits& d, long long first) {
    assert(first >= 0 && d.kept <= kKeptDigits);
    if (first >= d.kept) return d.nonzero_beyond ? Dropped::below_half : Dropped::none;
    bool rest = d.nonzero_beyond;
    for (long long i = first + 1; i < d.kept && !rest; ++i) rest = d.digit[i] != 0;
    const int lead = d.digit[first];
    if (lead > 5) return Dropped::above_half;
    if (lead == 5) return rest ? Dropped::above_half : Dropped::half;
    if (lead == 0) return rest ? Dropped::below_half : Dropped::none;
    return Dropped::below_half;
}

// The digits at the largest scale <= `scale` whose rounded mantissa fits, ties to even.
DecimalResult round_digits(const Digits& d, int scale, bool negative) {
    if (d.point + scale > 29) {
        const long long s = 29 - d.point;
        if (s < 0) return DecimalAccess::failed(DecimalStatus::overflow);
        scale = static_cast<int>(s);
    }
    for (;;) {
        const long long whole = d.point + scale;  // digits of value × 10^scale before its point
        u128 m = 0;
        Dropped dropped;
        if (whole < 0) {
            dropped = Dropped::below_half;  // below a tenth of the last place, and not zero
        } else {
            for (long long i = 0; i < whole; ++i) m = m * 10 + (i < d.kept ? d.digit[i] : 0);
            dropped = dropped_from(d, whole);
        }
        if (rounds_up(dropped, (m & 1) != 0, Rounding::half_even)) ++m;
        if (m <= kMaxMantissa) return DecimalAccess::ok(m, scale, negative);
        if (scale == 0) return DecimalAccess::failed(DecimalStatus::overflow);
        --scale;
    }
}

}  // namespace

DecimalResult Decimal::parse(std::string_view text) noexcept {
    const DecimalResult invalid = DecimalAccess::failed(DecimalStatus::invalid);
    std::size_t i = 0, end = text.size();
    while (i < end && is_blank(text[i])) ++i;
    while (end > i && is_blank(text[end - 1])) --end;

    bool negative = false;
    if (i < end && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }

    Digits d;
    long long whole_digits = 0;   // significant digits before the point
    long long leading_zeros = 0;  // zeros between the point and the first significant digit
    long long fraction_digits = 0;
    bool any_digit = false, seen_point = false;
    for (; i < end; ++i) {
        const char c = text[i];
        if (c == '.') {
            if (seen_point) return invalid;
            seen_point = true;
            continue;
        }
        if (!is_digit(c)) break;
        any_digit = true;
        if (seen_point) ++fraction_digits;
        if (d.kept == 0 && c == '0') {
            if (seen_point) ++leading_zeros;
            continue;
        }
        if (!seen_point) ++whole_digits;
        if (d.kept < kKeptDigits) {
            d.digit[d.kept++] = static_cast<std::uint8_t>(c - '0');
        } else if (c != '0') {
            d.nonzero_beyond = true;
        }
    }
    if (!any_digit) return invalid;

    long long exponent = 0;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponent_negative = false;
        if (i < end && (text[i] == '-' || text[i] == '+')) {
            exponent_negative = text[i] == '-';
            ++i;
        }
        if (i >= end || !is_digit(text[i])) return invalid;
        for (; i < end && is_digit(text[i]); ++i) {
            if (exponent < 100'000'000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (exponent_negative) exponent = -exponent;
    }
    if (i != end) return invalid;

    // The scale the text itself gives ("1.50" has 2), kept when it fits.
    long long natural = fraction_digits - exponent;
    const int scale = natural < 0 ? 0 : natural > kMaxScale ? kMaxScale : static_cast<int>(natural);
    if (d.kept == 0) return DecimalAccess::ok(0, scale, false);
    d.point = (whole_digits > 0 ? whole_digits : -leading_zeros) + exponent;
    return round_digits(d, scale, negative);
}

}  // namespace abacor
