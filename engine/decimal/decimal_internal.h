// Internals shared by the decimal_*.cpp files: 128- and 256-bit integers, powers of ten,
// rounding of discarded digits and the fitting of a wide result into 96 bits.
#pragma once

#include <cassert>
#include <cstdint>

#include "engine/decimal/decimal.h"

namespace abacor {

namespace decimal_detail {

__extension__ typedef unsigned __int128 u128;
using u64 = std::uint64_t;

// The largest mantissa, 2^96 - 1.
inline constexpr u128 kMaxMantissa = (static_cast<u128>(1) << 96) - 1;

// 10^n for n in 0..38 (10^38 still fits 128 bits).
inline constexpr u128 pow10(int n) noexcept {
    u128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

struct Pow10Table {
    u128 value[39];
    constexpr Pow10Table() : value{} {
        for (int i = 0; i < 39; ++i) value[i] = pow10(i);
    }
};
inline constexpr Pow10Table kPow10{};

// The quotient of (hi:lo) by d, with the remainder; needs hi < d.
inline u64 div_128_by_64(u64 hi, u64 lo, u64 d, u64* remainder) noexcept {
    assert(hi < d);  // else the quotient does not fit and divq traps
#if defined(__x86_64__)
    u64 q, r;
    __asm__("divq %4" : "=a"(q), "=d"(r) : "a"(lo), "d"(hi), "rm"(d) : "cc");
    *remainder = r;
    return q;
#else
    const u128 n = (static_cast<u128>(hi) << 64) | lo;
    *remainder = static_cast<u64>(n % d);
    return static_cast<u64>(n / d);
#endif
}

// Where the digits dropped so far lie, measured in units of the last kept digit.
enum class Dropped : std::uint8_t { none, below_half, half, above_half };

// The state after dropping one more group: remainder r of a division by the even number p.
inline Dropped drop(Dropped before, u128 r, u128 p) noexcept {
    assert(p % 2 == 0 && r < p);
    const u128 twice = r * 2;
    if (twice > p) return Dropped::above_half;
    if (twice == p) return before == Dropped::none ? Dropped::half : Dropped::above_half;
    if (r == 0 && before == Dropped::none) return Dropped::none;
    return Dropped::below_half;
}

// Whether the kept value q goes up by one under `rule`.
inline bool rounds_up(Dropped dropped, bool q_is_odd, Rounding rule) noexcept {
    switch (rule) {
        case Rounding::half_even:
            return dropped == Dropped::above_half || (dropped == Dropped::half && q_is_odd);
        case Rounding::half_away_from_zero:
            return dropped == Dropped::above_half || dropped == Dropped::half;
        case Rounding::toward_zero:
            return false;
    }
    return false;
}

// An unsigned 256-bit integer, least significant limb first.
struct Wide {
    u64 limb[4] = {0, 0, 0, 0};

    static Wide from(u128 v) noexcept {
        Wide w;
        w.limb[0] = static_cast<u64>(v);
        w.limb[1] = static_cast<u64>(v >> 64);
        return w;
    }
    bool fits_128() const noexcept { return limb[2] == 0 && limb[3] == 0; }
    u128 low_128() const noexcept { return (static_cast<u128>(limb[1]) << 64) | limb[0]; }
    bool is_zero() const noexcept { return (limb[0] | limb[1] | limb[2] | limb[3]) == 0; }
};

// The full product of two 128-bit numbers.
Wide multiply(u128 a, u128 b) noexcept;
// The product of two mantissas (both below 2^96): at most 192 bits, four partial products.
inline Wide multiply_96(u128 a, u128 b) noexcept {
    assert(a <= kMaxMantissa && b <= kMaxMantissa);
    const auto low = [](u128 v) { return static_cast<u64>(v); };
    const auto high = [](u128 v) { return static_cast<u64>(v >> 64); };
    // a = a1 × 2^64 + a0 with a1 below 2^32, b likewise: the cross products stay below 2^96.
    const u128 p00 = static_cast<u128>(low(a)) * low(b);
    const u128 p01 = static_cast<u128>(low(a)) * high(b);
    const u128 p10 = static_cast<u128>(high(a)) * low(b);
    const u64 p11 = high(a) * high(b);
    const u128 middle = static_cast<u128>(high(p00)) + p01 + p10;  // below 2^98
    const u128 upper = static_cast<u128>(high(middle)) + p11;      // below 2^128: the top limb
    Wide w;
    w.limb[0] = low(p00);
    w.limb[1] = low(middle);
    w.limb[2] = low(upper);
    w.limb[3] = high(upper);
    return w;
}
// a + b; the caller knows it fits 256 bits.
Wide add(const Wide& a, const Wide& b) noexcept;
// a - b for a >= b.
Wide subtract(const Wide& a, const Wide& b) noexcept;
// -1, 0 or 1.
int compare(const Wide& a, const Wide& b) noexcept;
// Divides w in place by d (nonzero) and returns the remainder.
u64 divide_in_place(Wide& w, u64 d) noexcept;
// The number of significant bits.
int bit_length(const Wide& w) noexcept;

// fit for a mantissa top × 2^128 + low (below 2^192) and a scale up to 66, in one division
// by a power of ten.
DecimalResult fit_192(u64 top, u128 low, int scale, bool negative) noexcept;

// mantissa / 10^scale (scale >= 0, any size) at the largest scale <= 28 whose rounded mantissa
// fits 96 bits, ties to even; overflow when not even scale 0 fits.
DecimalResult fit(Wide mantissa, int scale, bool negative) noexcept;
// The same for a mantissa below 2^128, mostly without the 256-bit helpers.
DecimalResult fit(u128 mantissa, int scale, bool negative) noexcept;

}  // namespace decimal_detail

// Builds and takes apart Decimal values for the implementation files.
struct DecimalAccess {
    static decimal_detail::u128 mantissa(const Decimal& d) noexcept {
        return (static_cast<decimal_detail::u128>(d.hi_) << 64) | d.lo_;
    }
    static bool negative(const Decimal& d) noexcept { return d.negative_; }
    // Needs mantissa <= 2^96 - 1 and scale in 0..28; a zero is never negative.
    static Decimal make(decimal_detail::u128 mantissa, int scale, bool negative) noexcept {
        assert(mantissa <= decimal_detail::kMaxMantissa);
        assert(scale >= 0 && scale <= Decimal::kMaxScale);
        Decimal d;
        d.lo_ = static_cast<std::uint64_t>(mantissa);
        d.hi_ = static_cast<std::uint32_t>(mantissa >> 64);
        d.scale_ = static_cast<std::uint8_t>(scale);
        d.negative_ = negative && mantissa != 0;
        return d;
    }
    static DecimalResult ok(decimal_detail::u128 mantissa, int scale, bool negative) noexcept {
        return DecimalResult{DecimalStatus::ok, make(mantissa, scale, negative)};
    }
    static DecimalResult failed(DecimalStatus status) noexcept {
        return DecimalResult{status, Decimal{}};
    }
};

}  // namespace abacor
