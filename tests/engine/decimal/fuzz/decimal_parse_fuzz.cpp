// Fuzz target: any text through parse, against the exact model; a parsed value's text form
// must read back to the same value and obey the plain-notation rules. Eight-byte inputs are
// also taken as a double for its text form and conversion.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/decimal/decimal.h"
#include "tests/engine/decimal/reference_decimal.h"

namespace {

using namespace abacor;

void check(bool condition) {
    if (!condition) std::abort();
}

// The text form's rules: no exponent, no "-0", a digit before any point, no trailing zero or
// point in a fraction, no leading zero before another digit.
void check_plain_notation(const std::string& t) {
    check(!t.empty() && t != "-0");
    const std::size_t start = t[0] == '-' ? 1 : 0;
    check(start < t.size() && std::isdigit(static_cast<unsigned char>(t[start])));
    check(t.find_first_not_of("-0123456789.") == std::string::npos);
    if (t.find('.') != std::string::npos) check(t.back() != '0' && t.back() != '.');
    if (t[start] == '0' && t.size() > start + 1) check(t[start + 1] == '.');
}

void check_double(const std::uint8_t* data) {
    double d;
    std::memcpy(&d, data, sizeof d);
    const std::string text = double_to_text(d);
    const DecimalResult converted = Decimal::from_double(d);
    if (!std::isfinite(d)) {
        check(!converted.ok());
        return;
    }
    check(text.size() <= 22);  // sign, 15 digits, point, "E", sign, three digits
    const DecimalResult read = Decimal::parse(text);
    check(read.status == converted.status);
    if (read.ok()) check(read.value == converted.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const DecimalResult parsed = Decimal::parse(text);

    bool skipped = false;
    const reference::Outcome expected = reference::parse(text, skipped);
    if (!skipped) {
        check(parsed.status == expected.status);
        if (parsed.ok()) {
            check(parsed.value.to_string() == reference::text_form(expected.value));
            check(parsed.value.scale() == expected.value.scale);
        }
    }

    if (parsed.ok()) {
        const std::string shown = parsed.value.to_string();
        check_plain_notation(shown);
        const DecimalResult back = Decimal::parse(shown);
        check(back.ok() && back.value == parsed.value && back.value.to_string() == shown);
        check(parsed.value.negated().negated() == parsed.value);
        for (int places = 0; places <= 28; places += 7) {
            const Decimal cut = parsed.value.round(places, Rounding::toward_zero);
            const Decimal away = parsed.value.round(places, Rounding::half_away_from_zero);
            const int sign = parsed.value.is_negative() ? -1 : 1;
            check(cut.compare(parsed.value) * sign <= 0);  // never away from zero
            check_plain_notation(away.to_string());
        }
        check(!std::isnan(parsed.value.to_double()));
    }
    if (size == 8) check_double(data);
    return 0;
}
