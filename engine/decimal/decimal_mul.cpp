// Multiplication.
#include "engine/decimal/decimal_internal.h"

namespace abacor {

using namespace decimal_detail;

DecimalResult Decimal::mul_general(const Decimal& other) const noexcept {
    const u128 ma = DecimalAccess::mantissa(*this);
    const u128 mb = DecimalAccess::mantissa(other);
    const int scale = scale_ + other.scale_;
    const bool negative = negative_ != other.negative_;
    if ((ma >> 64) == 0 && (mb >> 64) == 0) {
        const u128 p = static_cast<u128>(static_cast<u64>(ma)) * static_cast<u64>(mb);
        return fit(p, scale, negative);
    }
    const Wide p = multiply_96(ma, mb);
    return fit_192(p.limb[2], p.low_128(), scale, negative);
}

}  // namespace abacor
