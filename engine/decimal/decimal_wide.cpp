// 256-bit helpers and the fitting of a wide result into the 96-bit mantissa.
#include "engine/decimal/decimal_internal.h"

namespace abacor::decimal_detail {

namespace {

// Low and high halves of a 128-bit number.
u64 low(u128 v) {
    return static_cast<u64>(v);
}
u64 high(u128 v) {
    return static_cast<u64>(v >> 64);
}

bool fits_mantissa(const Wide& w) {
    return w.fits_128() && w.low_128() <= kMaxMantissa;
}

// kFitLimit[k] = 2^96 × 10^k: floor(m / 10^k) fits 96 bits exactly when m is below it.
struct FitLimitTable {
    u128 value[10];
    constexpr FitLimitTable() : value{} {
        for (int k = 0; k < 10; ++k) value[k] = (kMaxMantissa + 1) * pow10(k);
    }
};
constexpr FitLimitTable kFitLimit{};

// The fewest digits m must lose to fit 96 bits (at most 10, as m < 2^128 < 2^96 × 10^10).
int digits_over(u128 m) {
    int k = 0;
    while (k < 10 && m >= kFitLimit.value[k]) ++k;
    return k;
}

// For 10^k: b, the position of its top bit, and R = floor(2^(127 + b) / 10^k), a 127-bit
// reciprocal. Built by binary long division, as 2^(127 + b) needs more than 128 bits.
struct Reciprocal {
    u128 value = 0;
    int top_bit = 0;
};
struct ReciprocalTable {
    Reciprocal value[39];
    constexpr ReciprocalTable() : value{} {
        for (int k = 1; k < 39; ++k) {
            const u128 d = kPow10.value[k];
            int b = 127;
            while ((d >> b) == 0) --b;
            const int exponent = 127 + b;
            u128 q = 0, r = 0;
            for (int i = exponent; i >= 0; --i) {
                r = r * 2 + (i == exponent ? 1 : 0);  // r < d < 2^127: no overflow
                if (r >= d) {
                    r -= d;
                    q |= static_cast<u128>(1) << i;  // the quotient is below 2^127
                }
            }
            value[k] = Reciprocal{q, b};
        }
    }
};
constexpr ReciprocalTable kReciprocal{};

// kWideFitLimit[k] = 2^96 × 10^k for k in 0..29, on three limbs (2^96 × 10^29 is above 2^192,
// so its top limb is left out: every n below 2^192 is below it).
struct WideFitLimitTable {
    Wide value[30];
    constexpr WideFitLimitTable() : value{} {
        for (int k = 0; k < 30; ++k) {
            const u128 p = kPow10.value[k];
            value[k].limb[1] = static_cast<u64>(p) << 32;
            value[k].limb[2] = static_cast<u64>(p >> 32);
            value[k].limb[3] = static_cast<u64>(p >> 96);
        }
    }
};
constexpr WideFitLimitTable kWideFitLimit{};

// kDigitsForBits[b]: the fewest digits an n below 2^b surely loses to fit 96 bits, the least
// k with 2^b <= 2^96 × 10^k. One digit fewer may already do.
struct DigitsForBitsTable {
    int value[193];
    constexpr DigitsForBitsTable() : value{} {
        for (int b = 0; b <= 192; ++b) {
            int k = 0;
            // 10^k >= 2^(b - 96), compared as 10^k × 2^96 >= 2^b on the exact tables above.
            while (b > 96 && kPow10.value[k] < (static_cast<u128>(1) << (b - 96))) ++k;
            value[b] = k;
        }
    }
};
constexpr DigitsForBitsTable kDigitsForBits{};

// The fewest digits n = top × 2^128 + low must lose to fit 96 bits.
int digits_over(u64 top, u128 low) {
    // The top nonzero limb of the upper two; below 2^64 counts as 0 bits (no digit to drop).
    const u64 upper_limb = top != 0 ? top : high(low);
    const int base = top != 0 ? 128 : 64;
    const int bits = upper_limb != 0 ? base + 64 - __builtin_clzll(upper_limb) : 0;
    const int k = kDigitsForBits.value[bits];
    // One digit fewer may do (with k = 0 the comparison is made all the same, and ignored).
    const Wide& limit = kWideFitLimit.value[k > 0 ? k - 1 : 0];
    const u128 upper = static_cast<u128>(top) << 64 | high(low);
    const u128 limit_upper = static_cast<u128>(limit.limb[2]) << 64 | limit.limb[1];
    const bool fewer = upper < limit_upper || (upper == limit_upper && low < limit.low_128());
    return k - (k > 0 && fewer ? 1 : 0);
}

// (2^96 - 1) / 10 and its last digit: the mantissa that rounds up out of 96 bits.
constexpr u128 kMaxMantissaTenth = kMaxMantissa / 10;
constexpr u64 kMaxMantissaLastDigit = static_cast<u64>(kMaxMantissa % 10);

// floor(n / 10^k) and its remainder for n = top × 2^128 + bottom (below 2^192), k in 1..38 and a
// quotient below 2^124, by multiplying with the stored reciprocal of 10^k.
struct QuotientByPow10 {
    u128 quotient;
    u128 remainder;
};
inline QuotientByPow10 divide_by_pow10(u64 top, u128 bottom, int k) {
    assert(k >= 1 && k <= 38);
    const Reciprocal& reciprocal = kReciprocal.value[k];
    const u128 d = kPow10.value[k];
    // t: the top 128 bits of n, n = t × 2^s + (less than 2^s).
    int s = 0;
    u128 t = bottom;
    if (top != 0) {
        const int zeros = __builtin_clzll(top);
        s = 64 - zeros;
        t = ((static_cast<u128>(top) << 64 | high(bottom)) << zeros) |
            (zeros == 0 ? 0 : low(bottom) >> s);
    }
    // t × R / 2^(127 + b - s) falls short of n / 10^k by less than 2^(s - b) + 2^(1 + s - b)
    // (t exact when s = 0), below one while 10^k's top bit b is at least 2 above s, which a
    // quotient below 2^124 ensures: the estimate is q or q - 1.
    const int shift = 127 + reciprocal.top_bit - s;
    assert(reciprocal.top_bit - s >= 2);
    // The top half of t × R, exactly.
    const u128 r = reciprocal.value;
    const u128 p00 = static_cast<u128>(low(t)) * low(r);
    const u128 p01 = static_cast<u128>(low(t)) * high(r);
    const u128 p10 = static_cast<u128>(high(t)) * low(r);
    const u128 p11 = static_cast<u128>(high(t)) * high(r);
    const u128 middle = static_cast<u128>(high(p00)) + low(p01) + low(p10);
    const u128 upper = p11 + high(p01) + high(p10) + high(middle);
    u128 q = upper >> (shift - 128);
    // The remainder below 2 × 10^k < 2^128, so the low 128 bits of n - q × 10^k are all of it.
    u128 rest = bottom - q * d;
    if (rest >= d) {
        rest -= d;
        ++q;
    }
    assert(rest < d);
    return QuotientByPow10{q, rest};
}

}  // namespace

Wide multiply(u128 a, u128 b) noexcept {
    const u128 p00 = static_cast<u128>(low(a)) * low(b);
    const u128 p01 = static_cast<u128>(low(a)) * high(b);
    const u128 p10 = static_cast<u128>(high(a)) * low(b);
    const u128 p11 = static_cast<u128>(high(a)) * high(b);
    const u128 middle = static_cast<u128>(high(p00)) + low(p01) + low(p10);
    const u128 upper = static_cast<u128>(high(middle)) + high(p01) + high(p10) + low(p11);
    Wide w;
    w.limb[0] = low(p00);
    w.limb[1] = low(middle);
    w.limb[2] = low(upper);
    w.limb[3] = high(upper) + high(p11);
    return w;
}

Wide add(const Wide& a, const Wide& b) noexcept {
    Wide w;
    u64 carry = 0;
    for (int i = 0; i < 4; ++i) {
        const u128 sum = static_cast<u128>(a.limb[i]) + b.limb[i] + carry;
        w.limb[i] = low(sum);
        carry = high(sum);
    }
    assert(carry == 0);
    return w;
}

Wide subtract(const Wide& a, const Wide& b) noexcept {
    assert(compare(a, b) >= 0);
    Wide w;
    u64 borrow = 0;
    for (int i = 0; i < 4; ++i) {
        const u64 x = a.limb[i], y = b.limb[i];
        const u64 d = x - y - borrow;
        borrow = (x < y || (x == y && borrow)) ? 1 : 0;
        w.limb[i] = d;
    }
    return w;
}

int compare(const Wide& a, const Wide& b) noexcept {
    for (int i = 3; i >= 0; --i) {
        if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
    }
    return 0;
}

u64 divide_in_place(Wide& w, u64 d) noexcept {
    assert(d != 0);
    int i = 3;
    while (i > 0 && w.limb[i] == 0) --i;
    u64 remainder = 0;
    if (w.limb[i] < d) {  // the top limb only passes on its value as the remainder
        remainder = w.limb[i];
        w.limb[i] = 0;
        --i;
    }
    for (; i >= 0; --i) w.limb[i] = div_128_by_64(remainder, w.limb[i], d, &remainder);
    return remainder;
}

int bit_length(const Wide& w) noexcept {
    for (int i = 3; i >= 0; --i) {
        if (w.limb[i] != 0) return 64 * i + 64 - __builtin_clzll(w.limb[i]);
    }
    return 0;
}

DecimalResult fit(u128 m, int scale, bool negative) noexcept {
    assert(scale >= 0);
    if (m <= kMaxMantissa && scale <= Decimal::kMaxScale)
        return DecimalAccess::ok(m, scale, negative);
    const int over = digits_over(m);
    const int k = over > scale - Decimal::kMaxScale ? over : scale - Decimal::kMaxScale;
    if (k > scale) return DecimalAccess::failed(DecimalStatus::overflow);
    if (k > 19) return fit(Wide::from(m), scale, negative);
    // One 128-by-64 division by 10^k (k >= 1, so the divisor is even), then ties to even.
    const u64 p = static_cast<u64>(kPow10.value[k]);
    const u64 top = high(m);
    u64 r;
    const u64 q_low = div_128_by_64(top % p, low(m), p, &r);
    const u128 q = (static_cast<u128>(top / p) << 64) | q_low;
    const bool up = r > p / 2 || (r == p / 2 && (q & 1) != 0);
    if (up && q == kMaxMantissa) return fit(Wide::from(m), scale, negative);  // one place fewer
    return DecimalAccess::ok(q + (up ? 1 : 0), scale - k, negative);
}

DecimalResult fit_192(u64 top, u128 low, int scale, bool negative) noexcept {
    assert(scale >= 0 && scale <= Decimal::kMaxScale + 38);
    // The digits to drop come from the bit length and one comparison, and go in one
    // multiplication by a reciprocal.
    const int over = digits_over(top, low);
    const int k = over > scale - Decimal::kMaxScale ? over : scale - Decimal::kMaxScale;
    if (k > scale) return DecimalAccess::failed(DecimalStatus::overflow);
    if (k == 0) return DecimalAccess::ok(low, scale, negative);
    const QuotientByPow10 split = divide_by_pow10(top, low, k);
    const u128 q = split.quotient;
    assert(q <= kMaxMantissa);
    // Ties to even, without branches: a discarded half is as likely above as below.
    const u128 half = kPow10.value[k] / 2;
    const bool up = split.remainder > half || (split.remainder == half && (q & 1) != 0);
    const u128 rounded = q + (up ? 1 : 0);
    if (rounded <= kMaxMantissa) return DecimalAccess::ok(rounded, scale - k, negative);
    // Rounding up would not fit: one place fewer, rounded from the unrounded digits.
    if (k + 1 > scale) return DecimalAccess::failed(DecimalStatus::overflow);
    // Under the dropped 5, only whether anything else was dropped matters.
    const Dropped below = split.remainder == 0 ? Dropped::none : Dropped::below_half;
    const Dropped dropped = drop(below, kMaxMantissaLastDigit, 10);
    u128 tenth = kMaxMantissaTenth;
    if (rounds_up(dropped, (tenth & 1) != 0, Rounding::half_even)) ++tenth;
    return DecimalAccess::ok(tenth, scale - k - 1, negative);
}

DecimalResult fit(Wide m, int scale, bool negative) noexcept {
    assert(scale >= 0);
    if (scale <= Decimal::kMaxScale && fits_mantissa(m)) {
        return DecimalAccess::ok(m.low_128(), scale, negative);
    }
    if (m.limb[3] == 0 && scale <= Decimal::kMaxScale + 38) {
        return fit_192(m.limb[2], m.low_128(), scale, negative);
    }
    // Digits that must go: those beyond 28 places, and at least as many as the size demands
    // (30102/100000 is just below log10(2), so the estimate never drops one too many).
    int dropped_digits = scale > Decimal::kMaxScale ? scale - Decimal::kMaxScale : 0;
    const int bits = bit_length(m);
    if (bits > 97) {
        const int needed = (bits - 97) * 30102 / 100000;
        if (needed > dropped_digits) dropped_digits = needed;
    }
    if (dropped_digits > scale) return DecimalAccess::failed(DecimalStatus::overflow);

    Dropped dropped = Dropped::none;
    for (int left = dropped_digits; left > 0;) {
        const int k = left < 19 ? left : 19;
        const u64 p = static_cast<u64>(kPow10.value[k]);
        dropped = drop(dropped, divide_in_place(m, p), p);
        left -= k;
    }
    while (!fits_mantissa(m)) {
        if (dropped_digits >= scale) return DecimalAccess::failed(DecimalStatus::overflow);
        dropped = drop(dropped, divide_in_place(m, 10), 10);
        ++dropped_digits;
    }
    u128 q = m.low_128();
    if (rounds_up(dropped, (q & 1) != 0, Rounding::half_even)) {
        if (q == kMaxMantissa) {
            // Rounding up would not fit: one place fewer, rounded from the unrounded digits.
            if (dropped_digits >= scale) return DecimalAccess::failed(DecimalStatus::overflow);
            dropped = drop(dropped, q % 10, 10);
            q /= 10;
            ++dropped_digits;
            if (rounds_up(dropped, (q & 1) != 0, Rounding::half_even)) ++q;
        } else {
            ++q;
        }
    }
    return DecimalAccess::ok(q, scale - dropped_digits, negative);
}

}  // namespace abacor::decimal_detail
