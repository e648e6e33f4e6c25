// 256-bit helpers and the fitting of a wide result into the 96-bit mantissa.
#include "engine/decimal_internal.h"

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
    return w;
}

Wide subtract(const Wide& a, const Wide& b) noexcept {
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

DecimalResult fit(Wide m, int scale, bool negative) noexcept {
    if (scale <= Decimal::kMaxScale && fits_mantissa(m)) {
        return DecimalAccess::ok(m.low_128(), scale, negative);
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
