// Addition and subtraction.
#include "engine/decimal_internal.h"

namespace abacor {

using namespace decimal_detail;

namespace {

// kScaleLimit[d]: the largest m whose m × 10^d plus a 96-bit mantissa still fits 128 bits.
struct ScaleLimitTable {
    u128 value[39];
    constexpr ScaleLimitTable() : value{} {
        const u128 room = ~static_cast<u128>(0) - kMaxMantissa;
        for (int d = 0; d < 39; ++d) value[d] = room / pow10(d);
    }
};
constexpr ScaleLimitTable kScaleLimit{};

// m × 10^digits when the sum that follows stays within 128 bits.
bool scale_up_fast(u128& m, int digits) {
    assert(digits > 0);
    if (digits > 38 || m > kScaleLimit.value[digits]) return false;
    m *= kPow10.value[digits];
    return true;
}

// The signed sum of two magnitudes at the same scale, on 256 bits.
DecimalResult sum_wide(const Wide& a, bool a_negative, const Wide& b, bool b_negative, int scale) {
    if (a_negative == b_negative) return fit(add(a, b), scale, a_negative);
    if (compare(a, b) >= 0) return fit(subtract(a, b), scale, a_negative);
    return fit(subtract(b, a), scale, b_negative);
}

}  // namespace

// a + b with b's sign given: the sum and the difference share this code.
DecimalResult Decimal::add_general(const Decimal& b, bool nb) const noexcept {
    const Decimal& a = *this;
    u128 ma = DecimalAccess::mantissa(a);
    u128 mb = DecimalAccess::mantissa(b);
    const bool na = DecimalAccess::negative(a);
    const int sa = a.scale(), sb = b.scale();
    const int scale = sa > sb ? sa : sb;

    bool aligned = true;
    if (sa < sb) aligned = scale_up_fast(ma, sb - sa);
    if (sb < sa) aligned = scale_up_fast(mb, sa - sb);
    if (!aligned) {
        // Aligned on 192 bits in one product each (10^28 is below 2^96), then one rounding.
        const Wide wa = sa < sb ? multiply_96(ma, kPow10.value[sb - sa]) : Wide::from(ma);
        const Wide wb = sb < sa ? multiply_96(mb, kPow10.value[sa - sb]) : Wide::from(mb);
        return sum_wide(wa, na, wb, nb, scale);
    }
    u128 r;
    bool negative;
    if (na == nb) {
        r = ma + mb;
        negative = na;
    } else if (ma >= mb) {
        r = ma - mb;
        negative = na;
    } else {
        r = mb - ma;
        negative = nb;
    }
    return fit(r, scale, negative);
}

}  // namespace abacor
