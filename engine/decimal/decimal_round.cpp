// Rounding to places, comparison, negation and whole numbers.
#include "engine/decimal/decimal_internal.h"

namespace abacor {

using namespace decimal_detail;

namespace {

// -1, 0 or 1 comparing |a| and |b|.
int compare_magnitude(const Decimal& a, const Decimal& b) {
    u128 ma = DecimalAccess::mantissa(a);
    u128 mb = DecimalAccess::mantissa(b);
    const int sa = a.scale(), sb = b.scale();
    if (sa != sb) {
        // Bring the smaller scale up; 96 bits × 10^28 needs the wide product.
        const Wide wa = sa < sb ? multiply(ma, kPow10.value[sb - sa]) : Wide::from(ma);
        const Wide wb = sb < sa ? multiply(mb, kPow10.value[sa - sb]) : Wide::from(mb);
        return compare(wa, wb);
    }
    return ma < mb ? -1 : ma > mb ? 1 : 0;
}

}  // namespace

Decimal Decimal::from_int(std::int64_t value) noexcept {
    const bool negative = value < 0;
    const u64 magnitude = negative ? static_cast<u64>(-(value + 1)) + 1 : static_cast<u64>(value);
    return DecimalAccess::make(magnitude, 0, negative);
}

Decimal Decimal::round(int places, Rounding rule) const noexcept {
    if (places < 0) places = 0;
    if (places > kMaxScale) places = kMaxScale;
    if (places >= scale_) return *this;
    const u128 p = kPow10.value[scale_ - places];
    const u128 m = DecimalAccess::mantissa(*this);
    u128 q = m / p;
    if (rounds_up(drop(Dropped::none, m % p, p), (q & 1) != 0, rule)) ++q;
    return DecimalAccess::make(q, places, negative_);
}

int Decimal::compare(const Decimal& other) const noexcept {
    const bool na = is_negative(), nb = other.is_negative();
    if (na != nb) return na ? -1 : 1;
    const int magnitude = compare_magnitude(*this, other);
    return na ? -magnitude : magnitude;
}

Decimal Decimal::negated() const noexcept {
    return DecimalAccess::make(DecimalAccess::mantissa(*this), scale_, !negative_);
}

}  // namespace abacor
