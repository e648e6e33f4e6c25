// Addition and subtraction.
#include "engine/decimal/decimal_internal.h"

namespace abacor {

using namespace decimal_detail;

// a + b with b's sign given: the sum and the difference share this code.
DecimalResult Decimal::add_general(const Decimal& other, bool other_negative) const noexcept {
    // x has the larger scale (the result's); y moves up to it, on 192 bits in one product:
    // 2^96 × 10^28 plus a mantissa stays below 2^192.
    const u128 ma = DecimalAccess::mantissa(*this), mb = DecimalAccess::mantissa(other);
    const bool this_larger = scale_ >= other.scale_;
    const u128 mx = this_larger ? ma : mb, my = this_larger ? mb : ma;
    const bool nx = this_larger ? negative_ : other_negative;
    const bool ny = this_larger ? other_negative : negative_;
    const int scale = this_larger ? scale_ : other.scale_;
    const int d = this_larger ? scale_ - other.scale_ : other.scale_ - scale_;
    assert(d >= 0 && d <= kMaxScale);

    u64 top;
    u128 low;
    if (d <= 19) {
        const u64 p = static_cast<u64>(kPow10.value[d]);
        const u128 p0 = static_cast<u128>(static_cast<u64>(my)) * p;
        const u128 p1 = static_cast<u128>(static_cast<u64>(my >> 64)) * p + (p0 >> 64);
        top = static_cast<u64>(p1 >> 64);
        low = (p1 << 64) | static_cast<u64>(p0);
    } else {
        const Wide w = multiply_96(my, kPow10.value[d]);
        top = w.limb[2];
        low = w.low_128();
    }

    bool negative;
    if (nx == ny) {
        low += mx;
        top += low < mx ? 1 : 0;
        negative = nx;
    } else if (top != 0 || low >= mx) {
        top -= low < mx ? 1 : 0;
        low -= mx;
        negative = ny;
    } else {
        low = mx - low;
        negative = nx;
    }
    if (top == 0) {
        if (low <= kMaxMantissa) return DecimalAccess::ok(low, scale, negative);
        return fit(low, scale, negative);  // below 2^128, as most sums are: one hardware division
    }
    return fit_192(top, low, scale, negative);
}

}  // namespace abacor
