// Inline fast paths of add, sub and mul for the common case: both mantissas below 2^64 and
// a result that fits without rounding. Everything else goes to the out-of-line general code.
#pragma once

#include <cassert>
#include <cstddef>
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

// kSignedAlign[d + 18][negative]: 10^d for d in 0..18 (1 for d < 0), negated for a negative
// operand, so that one multiplication both aligns a mantissa and gives it its sign.
struct SignedAlignTable {
    std::int64_t value[37][2];
    constexpr SignedAlignTable() : value{} {
        for (int d = -18; d <= 18; ++d) {
            const auto p = static_cast<std::int64_t>(d > 0 ? kPow10[d] : 1);
            value[d + 18][0] = p;
            value[d + 18][1] = -p;
        }
    }
};
inline constexpr SignedAlignTable kSignedAlign{};

// The mantissa's low 64 bits as a signed number; the caller checks they are below 2^63.
inline std::int64_t low_signed(std::uint64_t low) noexcept {
    assert((low >> 63) == 0);
    return static_cast<std::int64_t>(low);
}

}  // namespace decimal_fast

inline DecimalResult Decimal::add(const Decimal& other) const noexcept {
    return add_signed(other, other.negative_);
}

inline DecimalResult Decimal::sub(const Decimal& other) const noexcept {
    return add_signed(other, !other.negative_);
}

inline DecimalResult Decimal::add_signed(const Decimal& other, bool other_negative) const noexcept {
    using decimal_fast::kSignedAlign;
    using decimal_fast::low_signed;
    const std::ptrdiff_t d = other.scale_ - scale_;  // places this one moves up (the other: -d)
    std::int64_t a, b, sum;
    // The common case on signed 64 bits: both mantissas below 2^63, at most 18 places apart,
    // and no overflow on the way; the rest goes to the general code.
    if ((hi_ | other.hi_ | ((lo_ | other.lo_) >> 63)) == 0 && d >= -18 && d <= 18 &&
        !__builtin_mul_overflow(low_signed(lo_), kSignedAlign.value[d + 18][negative_], &a) &&
        !__builtin_mul_overflow(low_signed(other.lo_), kSignedAlign.value[18 - d][other_negative],
                                &b) &&
        !__builtin_add_overflow(a, b, &sum)) {
        DecimalResult result;
        result.value.lo_ =
            sum < 0 ? 0 - static_cast<std::uint64_t>(sum) : static_cast<std::uint64_t>(sum);
        result.value.scale_ = d > 0 ? other.scale_ : scale_;
        result.value.negative_ = sum < 0;
        return result;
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
