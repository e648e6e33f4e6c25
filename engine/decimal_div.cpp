// Division: long division in groups of digits, then one rounding.
#include "engine/decimal_internal.h"

namespace abacor {

using namespace decimal_detail;

namespace {

// kMaxOver[k] = (2^96 - 1) / 10^k: q × 10^k fits exactly when q <= kMaxOver[k].
struct MaxOverTable {
    u128 value[30];
    constexpr MaxOverTable() : value{}
    {
        for (int k = 0; k < 30; ++k) value[k] = kMaxMantissa / pow10(k);
    }
};
constexpr MaxOverTable kMaxOver{};

// How many more digits (up to `limit`) q can take before q × 10^k stops fitting.
int room_for_digits(u128 q, int limit)
{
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
Partial next_digits(Partial p, u128 divisor, int k, bool small_divisor)
{
    const u128 n = p.remainder * kPow10.value[k];
    u128 digits, remainder;
    if (small_divisor) {
        u64 r;
        digits = div_128_by_64(static_cast<u64>(n >> 64), static_cast<u64>(n), static_cast<u64>(divisor),
                               &r);
        remainder = r;
    } else {
        digits = n / divisor;
        remainder = n % divisor;
    }
    return Partial{p.quotient * kPow10.value[k] + digits, remainder};
}

// Strips trailing zeros while the scale allows, for an exact quotient's shortest form.
void strip_zeros(u128& q, int& scale)
{
    while (scale > 0 && (q >> 64) == 0 && static_cast<u64>(q) % 10 == 0 && q != 0) {
        q = static_cast<u64>(q) / 10;
        --scale;
    }
    while (scale > 0 && q % 10 == 0 && q != 0) {
        q /= 10;
        --scale;
    }
}

}  // namespace

DecimalResult Decimal::div(const Decimal& other) const noexcept
{
    const u128 ma = DecimalAccess::mantissa(*this);
    const u128 mb = DecimalAccess::mantissa(other);
    if (mb == 0) return DecimalAccess::failed(DecimalStatus::divide_by_zero);
    if (ma == 0) return DecimalAccess::ok(0, 0, false);
    const bool negative = negative_ != other.negative_;

    // quotient = ma / mb × 10^e. Working with c extra digits of ma / mb gives scale c - e;
    // scale 0 needs c >= e, scale 28 is c = 28 + e.
    const int e = other.scale_ - scale_;
    const int c_min = e > 0 ? e : 0;
    const int c_max = kMaxScale + e;
    const bool small_divisor = (mb >> 64) == 0;
    const int step = small_divisor ? 19 : 9;

    Partial p;
    if (small_divisor && (ma >> 64) == 0) {
        p = Partial{static_cast<u64>(ma) / static_cast<u64>(mb), static_cast<u64>(ma) % static_cast<u64>(mb)};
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
