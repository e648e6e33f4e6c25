// Division: long division in groups of digits, then one rounding.
#include <algorithm>

#include "engine/decimal/decimal_internal.h"

namespace abacor {

using namespace decimal_detail;

namespace {

// kMaxOver[k] = (2^96 - 1) / 10^k: q × 10^k fits exactly when q <= kMaxOver[k].
struct MaxOverTable {
    u128 value[30];
    constexpr MaxOverTable() : value{} {
        for (int k = 0; k < 30; ++k) value[k] = kMaxMantissa / pow10(k);
    }
};
constexpr MaxOverTable kMaxOver{};

// How many more digits (up to `limit`) q can take before q × 10^k stops fitting.
int room_for_digits(u128 q, int limit) {
    assert(limit >= 0 && limit < 30);
    int k = 0;
    while (k < limit && q <= kMaxOver.value[k + 1]) ++k;
    return k;
}

// The long division state: quotient so far and remainder below the divisor.
struct Partial {
    u128 quotient;
    u128 remainder;
};

// Appends k more quotient digits. A divisor below 2^64 takes up to 19 digits a step (using
// one 128-by-64 division); a larger one up to 9, so remainder × 10^k stays in 128 bits.
Partial next_digits(Partial p, u128 divisor, int k, bool small_divisor) {
    assert(k >= 1 && k <= (small_divisor ? 19 : 9) && p.remainder < divisor);
    assert(p.quotient <= kMaxOver.value[k]);  // quotient × 10^k + digits stays within 128 bits
    const u128 n = p.remainder * kPow10.value[k];
    u128 digits, remainder;
    if (small_divisor) {
        u64 r;
        digits = div_128_by_64(static_cast<u64>(n >> 64), static_cast<u64>(n),
                               static_cast<u64>(divisor), &r);
        remainder = r;
    } else {
        digits = n / divisor;
        remainder = n % divisor;
    }
    return Partial{p.quotient * kPow10.value[k] + digits, remainder};
}

// Strips trailing zeros while the scale allows, for an exact quotient's shortest form.
void strip_zeros(u128& q, int& scale) {
    assert(scale >= 0);
    while (scale > 0 && (q >> 64) == 0 && static_cast<u64>(q) % 10 == 0 && q != 0) {
        q = static_cast<u64>(q) / 10;
        --scale;
    }
    while (scale > 0 && q % 10 == 0 && q != 0) {
        q /= 10;
        --scale;
    }
}

// The number of decimal digits of x > 0.
int digit_count(u64 x) {
    assert(x != 0);
    const int guess = ((64 - __builtin_clzll(x)) * 1233) >> 12;  // 1233 / 4096 ~ log10(2)
    return guess + (x >= decimal_fast::kPow10[guess] ? 1 : 0);
}

// L such that a / b lies in [10^(L-1), 10^L), for a, b > 0 below 2^64.
int magnitude_of_ratio(u64 a, u64 b) {
    assert(a != 0 && b != 0);
    const int da = digit_count(a), db = digit_count(b);
    // Line the two up to the same number of digits (at most 20, so 128 bits suffice); both
    // products are formed, one of them by 1, to keep the branch predictor out of it.
    const int shift_a = db > da ? db - da : 0, shift_b = da > db ? da - db : 0;
    const bool at_least = static_cast<u128>(a) * decimal_fast::kPow10[shift_a] >=
                          static_cast<u128>(b) * decimal_fast::kPow10[shift_b];
    return da - db + (at_least ? 1 : 0);
}

// Trailing zeros off an exact quotient, while its scale stays >= 0.
void strip_zeros_fast(u128& q, int& scale) {
    assert(scale >= 0);
    if (q == 0) {
        scale = 0;
        return;
    }
    if ((q >> 64) != 0 && scale >= 19) {
        u64 r;
        const u64 high = div_128_by_64(static_cast<u64>(q >> 64), static_cast<u64>(q),
                                       10'000'000'000'000'000'000ULL, &r);
        if (r == 0) {
            q = high;
            scale -= 19;
        }
    }
    if ((q >> 64) != 0) return strip_zeros(q, scale);
    u64 x = static_cast<u64>(q);
    for (int step : {16, 8, 4, 2, 1}) {
        const u64 p = static_cast<u64>(kPow10.value[step]);
        if (scale >= step && x % p == 0) {
            x /= p;
            scale -= step;
        }
    }
    q = x;
}

// Rounds the quotient q (remainder r of the divisor b) of a x 10^c / b once, half to even,
// one place fewer when it has 29 digits above 2^96 - 1. False when the scale c - e would fall
// below c_min or the rounding might not fit: the caller then takes the general path.
bool round_quotient(u128 q, u128 r, u128 b, int c, int c_min, int e, bool negative,
                    DecimalResult& out) {
    assert(r < b && b < (static_cast<u128>(1) << 127));
    const u128 twice = r * 2;  // b may be odd: compare with 2r
    Dropped dropped = r == 0       ? Dropped::none
                      : twice > b  ? Dropped::above_half
                      : twice == b ? Dropped::half
                                   : Dropped::below_half;
    if (q > kMaxMantissa) {
        // 29 digits above 2^96 - 1: one place fewer.
        if (c - 1 < c_min) return false;
        const u64 high = static_cast<u64>(q >> 64);
        u64 digit;
        const u64 low = div_128_by_64(high % 10, static_cast<u64>(q), 10, &digit);
        q = (static_cast<u128>(high / 10) << 64) | low;
        dropped = drop(dropped, digit, 10);
        --c;
    }
    if (q == kMaxMantissa) return false;  // rounding up might not fit
    q += rounds_up(dropped, (q & 1) != 0, Rounding::half_even) ? 1 : 0;
    int scale = c - e;
    if (dropped == Dropped::none) strip_zeros_fast(q, scale);
    out = DecimalAccess::ok(q, scale, negative);
    return true;
}

// The quotient of two mantissas below 2^64 in one pass: the digit count of a / b says which
// scale fits, then two or three hardware divisions give every digit. False leaves the rarer
// cases (no scale fits, the rounding reaches 2^96, very many places) to the general code.
bool divide_small(u64 a, u64 b, int e, bool negative, DecimalResult& out) {
    assert(a != 0 && b != 0 && e >= -Decimal::kMaxScale && e <= Decimal::kMaxScale);
    const int c_min = e > 0 ? e : 0;
    // a / b × 10^c has magnitude + c digits: at most 28 places and at most 29 digits.
    int c = std::min(Decimal::kMaxScale + e, 29 - magnitude_of_ratio(a, b));
    if (c < c_min || c > 38) return false;

    // q = floor(a × 10^c / b) on three limbs, the top ones skipped while below b.
    const u128 p = kPow10.value[c];
    const u128 low_product = static_cast<u128>(a) * static_cast<u64>(p);
    const u128 high_product =
        static_cast<u128>(a) * static_cast<u64>(p >> 64) + (low_product >> 64);
    Wide n;
    n.limb[0] = static_cast<u64>(low_product);
    n.limb[1] = static_cast<u64>(high_product);
    n.limb[2] = static_cast<u64>(high_product >> 64);
    u64 r = n.limb[2];
    u64 q2 = 0;
    if (r >= b) {
        q2 = r / b;
        r %= b;
    }
    const u64 q1 = div_128_by_64(r, n.limb[1], b, &r);
    const u64 q0 = div_128_by_64(r, n.limb[0], b, &r);
    u128 q = (static_cast<u128>(q1) << 64) | q0;
    if (q2 != 0) return false;

    return round_quotient(q, r, b, c, c_min, e, negative, out);
}

// The number of decimal digits of x > 0.
int digit_count_128(u128 x) {
    assert(x != 0);
    const int bits = (x >> 64) != 0 ? 128 - __builtin_clzll(static_cast<u64>(x >> 64))
                                    : 64 - __builtin_clzll(static_cast<u64>(x));
    const int guess = (bits * 1233) >> 12;  // 1233 / 4096 ~ log10(2)
    return guess + (x >= kPow10.value[guess] ? 1 : 0);
}

// L such that a / b lies in [10^(L-1), 10^L), for mantissas a, b > 0.
int magnitude_of_ratio_128(u128 a, u128 b) {
    assert(a != 0 && b != 0 && a <= kMaxMantissa && b <= kMaxMantissa);
    const int da = digit_count_128(a), db = digit_count_128(b);
    // Lined up to the same number of digits, at most 29, so both stay within 128 bits.
    const u128 left = db > da ? a * kPow10.value[db - da] : a;
    const u128 right = da > db ? b * kPow10.value[da - db] : b;
    return da - db + (left >= right ? 1 : 0);
}

// One quotient limb of (r:u) / v, v normalized (top bit set) and r < v; r becomes the
// remainder. The estimate from v's top limb is tested against the whole of v, which with a
// two-limb divisor makes it exact.
u64 divide_limb(u128& r, u64 u, u128 v) {
    const u64 v1 = static_cast<u64>(v >> 64), v0 = static_cast<u64>(v);
    const u64 r1 = static_cast<u64>(r >> 64), r0 = static_cast<u64>(r);
    assert(r < v && (v1 >> 63) == 1);
    u64 q;
    u128 rest;       // (r1:r0) - q × v1, below 2^65
    if (r1 >= v1) {  // r1 == v1: the quotient limb saturates
        q = ~0ULL;
        rest = static_cast<u128>(r0) + v1;
    } else {
        u64 remainder;
        q = div_128_by_64(r1, r0, v1, &remainder);
        rest = remainder;
    }
    while ((rest >> 64) == 0 && static_cast<u128>(q) * v0 > ((rest << 64) | u)) {
        --q;
        rest += v1;
    }
    // The remainder is below v < 2^128, so arithmetic modulo 2^128 gives it exactly.
    r = ((rest << 64) | u) - static_cast<u128>(q) * v0;
    assert(r < v);
    return q;
}

// floor(n / d) and the remainder for d >= 2^64 and a quotient below 2^128: a long division
// with 64 bits (over 19 digits) a step.
u128 divide_wide(const Wide& n, u128 d, u128& remainder) {
    assert((d >> 64) != 0);
    const int shift = __builtin_clzll(static_cast<u64>(d >> 64));
    const u128 v = d << shift;
    u64 u[4];
    for (int i = 3; i >= 0; --i) {
        u[i] = n.limb[i] << shift;
        if (shift != 0 && i > 0) u[i] |= n.limb[i - 1] >> (64 - shift);
    }
    assert(shift == 0 || (n.limb[3] >> (64 - shift)) == 0);
    u128 r = (static_cast<u128>(u[3]) << 64) | u[2];
    assert(r < v);  // the quotient fits 128 bits
    const u64 q1 = divide_limb(r, u[1], v);
    const u64 q0 = divide_limb(r, u[0], v);
    remainder = r >> shift;
    return (static_cast<u128>(q1) << 64) | q0;
}

// The quotient of mantissas not both below 2^64, when the digit count of a / b leaves at most
// 38 extra digits to form: q = floor(a × 10^c / b) by one long division of 64 bits a step, then
// one rounding. False leaves the rarer cases to the digit-group code.
bool divide_long(u128 a, u128 b, int e, bool negative, DecimalResult& out) {
    assert(a != 0 && b != 0 && e >= -Decimal::kMaxScale && e <= Decimal::kMaxScale);
    const int c_min = e > 0 ? e : 0;
    int c = std::min(Decimal::kMaxScale + e, 29 - magnitude_of_ratio_128(a, b));
    if (c < c_min || c > 38) return false;

    Wide n = multiply(a, kPow10.value[c]);  // q has at most 29 digits, so n < 10^29 × b
    u128 q, r;
    if ((b >> 64) != 0) {
        q = divide_wide(n, b, r);
    } else {
        r = divide_in_place(n, static_cast<u64>(b));
        assert(n.fits_128());
        q = n.low_128();
    }

    return round_quotient(q, r, b, c, c_min, e, negative, out);
}

}  // namespace

DecimalResult Decimal::div(const Decimal& other) const noexcept {
    const u128 ma = DecimalAccess::mantissa(*this);
    const u128 mb = DecimalAccess::mantissa(other);
    if (mb == 0) return DecimalAccess::failed(DecimalStatus::divide_by_zero);
    if (ma == 0) return DecimalAccess::ok(0, 0, false);
    const bool negative = negative_ != other.negative_;
    DecimalResult fast;
    if (((ma | mb) >> 64) == 0) {
        if (divide_small(static_cast<u64>(ma), static_cast<u64>(mb), other.scale_ - scale_,
                         negative, fast)) {
            return fast;
        }
    } else if (divide_long(ma, mb, other.scale_ - scale_, negative, fast)) {
        return fast;
    }

    // quotient = ma / mb × 10^e. Working with c extra digits of ma / mb gives scale c - e;
    // scale 0 needs c >= e, scale 28 is c = 28 + e.
    const int e = other.scale_ - scale_;
    const int c_min = e > 0 ? e : 0;
    const int c_max = kMaxScale + e;
    const bool small_divisor = (mb >> 64) == 0;
    const int step = small_divisor ? 19 : 9;

    Partial p;
    if (small_divisor && (ma >> 64) == 0) {
        p = Partial{static_cast<u64>(ma) / static_cast<u64>(mb),
                    static_cast<u64>(ma) % static_cast<u64>(mb)};
    } else {
        p = Partial{ma / mb, ma % mb};
    }
    int c = 0;
    while (p.remainder != 0 && c < c_max) {
        int k = c_max - c < step ? c_max - c : step;
        if (p.quotient != 0) k = room_for_digits(p.quotient, k);
        if (k == 0) break;
        Partial next = next_digits(p, mb, k, small_divisor);
        if (next.quotient > kMaxMantissa) {
            // The last digit of the group does not fit; the one before it always does.
            if (k > 1) {
                p = next_digits(p, mb, k - 1, small_divisor);
                c += k - 1;
            }
            break;
        }
        p = next;
        c += k;
    }

    u128 q = p.quotient;
    if (p.remainder == 0) {
        if (c < c_min) {
            const int up = c_min - c;
            if (q > kMaxOver.value[up]) return DecimalAccess::failed(DecimalStatus::overflow);
            q *= kPow10.value[up];
            c = c_min;
        }
        int scale = c - e;
        strip_zeros(q, scale);
        return DecimalAccess::ok(q, scale, negative);
    }
    if (c < c_min) return DecimalAccess::failed(DecimalStatus::overflow);
    const u128 twice = p.remainder * 2;
    if (twice > mb || (twice == mb && (q & 1) != 0)) {
        if (q == kMaxMantissa) {
            // One place fewer: the dropped digit of 2^96 - 1 is a 5 with a nonzero rest.
            if (c - 1 < c_min) return DecimalAccess::failed(DecimalStatus::overflow);
            q = q / 10 + 1;
            --c;
        } else {
            ++q;
        }
    }
    return DecimalAccess::ok(q, c - e, negative);
}

}  // namespace abacor
