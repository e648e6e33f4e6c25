// The 96-bit decimal number of the keypad: sign, 96-bit unsigned mantissa, scale 0..28.
//
// value = mantissa / 10^scale, largest magnitude 79228162514264337593543950335. Sums, differences
// and products are exact while they fit; otherwise, like quotients, they come out at the largest
// scale <= 28 whose rounded mantissa fits (ties to even), and overflow when not even scale 0 fits.
// No operation throws; failures come back as a DecimalStatus.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace abacor {

// A failed operation says so only here, so neither a status nor a result may be dropped.
// (Unformatted: clang-format 14 takes the braces after the attribute for an initializer.)
// clang-format off
enum class [[nodiscard]] DecimalStatus { ok, overflow, divide_by_zero, invalid };
// clang-format on

enum class Rounding {
    half_even,            // ties to the even neighbour
    half_away_from_zero,  // "four down, five up"
    toward_zero,          // truncation
};

struct DecimalResult;

class Decimal {
  public:
    static constexpr int kMaxScale = 28;

    constexpr Decimal() noexcept = default;  // zero

    // The exact value of a whole number.
    [[nodiscard]] static Decimal from_int(std::int64_t value) noexcept;

    // Reads "[blanks][-|+]digits[.digits][blanks]" (a leading or trailing point is allowed) or a
    // double's exponent form ("1.5E+20"); "." is the separator whatever the locale. More places
    // than fit are rounded; not a number gives invalid, too large an integer part overflow.
    static DecimalResult parse(std::string_view text) noexcept;
    // The first 15 significant digits of a double, rounded; NaN is invalid, infinity overflow.
    static DecimalResult from_double(double value) noexcept;

    // Plain notation: no exponent, no trailing fraction zeros, "0" without sign.
    std::string to_string() const;
    // The nearest double.
    double to_double() const noexcept;

    DecimalResult add(const Decimal& other) const noexcept;
    DecimalResult sub(const Decimal& other) const noexcept;
    DecimalResult mul(const Decimal& other) const noexcept;
    // Exact quotients keep their shortest scale; others are rounded (1 / 3 has 28 places).
    DecimalResult div(const Decimal& other) const noexcept;

    // Rounds to `places` fraction digits (clamped to 0..28); never overflows; zero comes out
    // unsigned. A value with no more than `places` digits is returned unchanged.
    [[nodiscard]] Decimal round(int places, Rounding rule) const noexcept;

    // -1, 0 or 1 by value (2.50 equals 2.5).
    int compare(const Decimal& other) const noexcept;
    bool operator==(const Decimal& other) const noexcept { return compare(other) == 0; }
    bool is_zero() const noexcept { return hi_ == 0 && lo_ == 0; }
    bool is_negative() const noexcept { return negative_ && !is_zero(); }
    [[nodiscard]] Decimal negated() const noexcept;
    int scale() const noexcept { return scale_; }

  private:
    // The out-of-line paths behind the inline fast ones (decimal_fast.h).
    DecimalResult add_signed(const Decimal& other, bool other_negative) const noexcept;
    DecimalResult add_general(const Decimal& other, bool other_negative) const noexcept;
    DecimalResult mul_general(const Decimal& other) const noexcept;

    std::uint64_t lo_ = 0;  // mantissa bits 0..63
    std::uint32_t hi_ = 0;  // mantissa bits 64..95
    std::uint8_t scale_ = 0;
    bool negative_ = false;
    friend struct DecimalAccess;
};

struct [[nodiscard]] DecimalResult {
    DecimalStatus status = DecimalStatus::ok;
    Decimal value;  // zero unless status is ok
    bool ok() const noexcept { return status == DecimalStatus::ok; }
};

// A double's text form: at most 15 significant digits, exponent form ("1E-05", "1.5E+20")
// when the decimal exponent is below -4 or above 14; "NaN", "Infinity" or "-Infinity" for a
// value that is not finite.
std::string double_to_text(double value);

}  // namespace abacor

#include "engine/decimal/decimal_fast.h"  // inline add, sub and mul for operands below 2^64
