// Fuzz target: two operands built from the input bytes (96-bit mantissa, scale, sign), every
// operation against the exact model.
#include <cstdint>
#include <cstdlib>

#include "engine/decimal/decimal.h"
#include "tests/engine/decimal/reference_decimal.h"

namespace {

using namespace abacor;
namespace ref = abacor::reference;

void check(bool condition) {
    if (!condition) std::abort();
}

// 13 bytes: up to 12 of mantissa (the first byte's low bits shorten it, so short mantissas
// are common), then the scale (0..28) and the sign.
ref::Value operand(const std::uint8_t* bytes) {
    ref::Value v;
    const int length = 1 + bytes[12] % 12;
    for (int i = 0; i < length; ++i) v.mantissa = (v.mantissa << 8) | bytes[i];
    v.scale = (bytes[12] >> 1) % 29;
    v.negative = (bytes[12] & 0x80) != 0 && v.mantissa != 0;
    return v;
}

void check_same(const DecimalResult& fast, const ref::Outcome& slow) {
    check(fast.status == slow.status);
    if (!fast.ok()) return;
    check(fast.value.to_string() == ref::text_form(slow.value));
    check(fast.value.scale() == slow.value.scale);
    check(fast.value.is_negative() == slow.value.negative);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 26) return 0;
    const ref::Value a = operand(data), b = operand(data + 13);
    const DecimalResult pa = Decimal::parse(ref::typed_text(a));
    const DecimalResult pb = Decimal::parse(ref::typed_text(b));
    check(pa.ok() && pb.ok() && pa.value.scale() == a.scale && pb.value.scale() == b.scale);
    const Decimal x = pa.value, y = pb.value;

    check_same(x.add(y), ref::add(a, b, false));
    check_same(x.sub(y), ref::add(a, b, true));
    check_same(x.mul(y), ref::mul(a, b));
    check_same(x.div(y), ref::div(a, b));
    check(x.compare(y) == ref::compare(a, b));

    const int places = size > 26 ? data[26] % 30 : 2;
    for (Rounding rule :
         {Rounding::half_even, Rounding::half_away_from_zero, Rounding::toward_zero}) {
        const ref::Value want = ref::round(a, places > 28 ? 28 : places, rule);
        const Decimal got = x.round(places, rule);
        check(got.to_string() == ref::text_form(want) && got.scale() == want.scale);
    }
    return 0;
}
