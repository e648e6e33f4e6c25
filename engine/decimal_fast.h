// Inline fast paths of add, sub and mul for the common case: both mantissas below 2^64 and
// a result that fits without rounding. Everything else goes to the out-of-line general code.
#pragma once

#include <cstdint>

namespace abacor {

namespace decimal_fast {

__extension__ typedef unsigned __int128 u128;

// 10^0 .. 10^19, the powers that fit 64 bits.
inline constexpr std::uint64_t kPow10[20] = {1ULL,
                                             10ULL,
                                             100ULL,
                                             1000ULL,
                                             10000ULL,
                                             100000ULL,
                                             1000000ULL,
                                             10000000ULL,
                                             100000000ULL,
                                             1000000000ULL,
                                             10000000000ULL,
                                             100000000000ULL,
                                             1000000000000ULL,
                                             10000000000000ULL,
                                             100000000000000ULL,
                                             1000000000000000ULL,
                                             10000000000000000ULL,
                                             100000000000000000ULL,
                                             1000000000000000000ULL,
                                             10000000000000000000ULL};

}  // namespace decimal_fast

inline DecimalResult Decimal::add(const Decimal& other) const noexcept {
    return add_signed(other, other.negative_);
}

inline DecimalResult Decimal::sub(const Decimal& other) const noexcept {
    return add_signed(other, !other.negative_);
}

inline DecimalResult Decimal::add_signed(const Decimal& other, bool other_negative) const noexcept {
    using decimal_fast::u128;
    const int s = scale_ > other.scale_ ? scale_ : other.scale_;
    const int da = s - scale_, db = s - other.scale_;
    if ((hi_ | other.hi_) == 0 && da < 20 && db < 20) {
        // Each side below 2^64 × 10^19, so neither the sum nor the difference wraps.
        const u128 a = static_cast<u128>(lo_) * decimal_fast::kPow10[da];
        const u128 b = static_cast<u128>(other.lo_) * decimal_fast::kPow10[db];
        const bool same_sign = negative_ == other_negative;
        const bool borrow = a < b;
        const u128 r = same_sign ? a + b : borrow ? b - a : a - b;
        if ((r >> 96) == 0) {
            DecimalResult result;
            result.value.lo_ = static_cast<std::uint64_t>(r);
            result.value.hi_ = static_cast<std::uint32_t>(r >> 64);
            result.value.scale_ = static_cast<std::uint8_t>(s);
            result.value.negative_ = (same_sign ? negative_ : negative_ != borrow) && r != 0;
            return result;
        }
    }
    return add_general(other, other_negative);
}

inline DecimalResult Decimal::mul(const Decimal& other) const noexcept {
    using decimal_fast::u128;
    const int s = scale_ + other.scale_;
    if ((hi_ | other.hi_) == 0) {
        const u128 p = static_cast<u128>(lo_) * other.lo_;
        if ((p >> 96) == 0 && s <= kMaxScale) {
            DecimalResult result;
            result.value.lo_ = static_cast<std::uint64_t>(p);
            result.value.hi_ = static_cast<std::uint32_t>(p >> 64);
            result.value.scale_ = static_cast<std::uint8_t>(s);
            result.value.negative_ = negative_ != other.negative_ && p != 0;
            return result;
        }
    }
    return mul_general(other);
}

}  // namespace abacor
