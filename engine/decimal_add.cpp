// Addition and subtraction.
#include "engine/decimal_internal.h"

namespace abacor {

using namespace decimal_detail;

namespace {

// m × 10^digits when that fits 128 bits cheaply (m below 2^64, at most 19 digits).
bool scale_up_fast(u128& m, int digits)
{
    if ((m >> 64) != 0 || digits > 19) return false;
    m = static_cast<u128>(static_cast<u64>(m)) * static_cast<u64>(kPow10.value[digits]);
    return true;
}

// The signed sum of two magnitudes at the same scale, on 256 bits.
DecimalResult sum_wide(const Wide& a, bool a_negative, const Wide& b, bool b_negative, int scale)
{
    if (a_negative == b_negative) return fit(add(a, b), scale, a_negative);
    if (compare(a, b) >= 0) return fit(subtract(a, b), scale, a_negative);
    return fit(subtract(b, a), scale, b_negative);
}

// a + b, or a - b when flip_b is set.
DecimalResult add_signed(const Decimal& a, const Decimal& b, bool flip_b) noexcept
{
    u128 ma = DecimalAccess::mantissa(a);
    u128 mb = DecimalAccess::mantissa(b);
    const bool na = DecimalAccess::negative(a);
    const bool nb = DecimalAccess::negative(b) != flip_b;
    const int sa = a.scale(), sb = b.scale();
    const int scale = sa > sb ? sa : sb;

    bool aligned = true;
    if (sa < sb) aligned = scale_up_fast(ma, sb - sa);
    if (sb < sa) aligned = scale_up_fast(mb, sa - sb);
    if (!aligned) {
        const Wide wa = sa < sb ? multiply(ma, kPow10.value[sb - sa]) : Wide::from(ma);
        const Wide wb = sb < sa ? multiply(mb, kPow10.value[sa - sb]) : Wide::from(mb);
        return sum_wide(wa, na, wb, nb, scale);
    }
    // Both below 2^64 × 10^19 + 2^96 here, so the sum cannot wrap.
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
    if (r <= kMaxMantissa) return DecimalAccess::ok(r, scale, negative);
    return fit(Wide::from(r), scale, negative);
}

}  // namespace

DecimalResult Decimal::add(const Decimal& other) const noexcept
{
    return add_signed(*this, other, false);
}

DecimalResult Decimal::sub(const Decimal& other) const noexcept
{
    return add_signed(*this, other, true);
}

}  // namespace abacor
