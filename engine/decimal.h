// The 96-bit decimal number of the keypad: sign, 96-bit unsigned mantissa, scale 0..28.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace abacor {

enum class DecimalStatus { ok, overflow, divide_by_zero, invalid };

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
    static Decimal from_int(std::int64_t value) noexcept;

    // Reads "[blanks][-]digits[.digits][blanks]" or a double's exponent form ("1.5E+20").
    static DecimalResult parse(std::string_view text) noexcept;
    // The first 15 significant digits of a double, rounded.
    static DecimalResult from_double(double value) noexcept;

    // Plain notation: no exponent, no trailing fraction zeros, "0" without sign.
    std::string to_string() const;
    double to_double() const noexcept;

    DecimalResult add(const Decimal& other) const noexcept;
    DecimalResult sub(const Decimal& other) const noexcept;
    DecimalResult mul(const Decimal& other) const noexcept;
    DecimalResult div(const Decimal& other) const noexcept;

    // Rounds to `places` fraction digits (0..28); never overflows; zero comes out unsigned.
    Decimal round(int places, Rounding rule) const noexcept;

    // -1, 0 or 1 by value (2.50 equals 2.5).
    int compare(const Decimal& other) const noexcept;
    bool operator==(const Decimal& other) const noexcept { return compare(other) == 0; }
    bool is_zero() const noexcept { return hi_ == 0 && mid_ == 0 && lo_ == 0; }
    bool is_negative() const noexcept { return negative_ && !is_zero(); }
    Decimal negated() const noexcept;
    int scale() const noexcept { return scale_; }

private:
    std::uint32_t hi_ = 0, mid_ = 0, lo_ = 0;
    std::uint8_t scale_ = 0;
    bool negative_ = false;
    friend struct DecimalAccess;
};

struct DecimalResult {
    DecimalStatus status = DecimalStatus::ok;
    Decimal value;
    bool ok() const noexcept { return status == DecimalStatus::ok; }
};

// A double's text form: at most 15 significant digits, exponent form ("1E-05", "1.5E+20")
// when the decimal exponent is below -4 or above 14.
std::string double_to_text(double value);

}  // namespace abacor
