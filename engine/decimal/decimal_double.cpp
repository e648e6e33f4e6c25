// Conversion of a double: its first 15 significant digits.
#include <charconv>
#include <cmath>

#include "engine/decimal/decimal_internal.h"

namespace abacor {

DecimalResult Decimal::from_double(double value) noexcept {
    if (std::isnan(value)) return DecimalAccess::failed(DecimalStatus::invalid);
    if (std::isinf(value)) return DecimalAccess::failed(DecimalStatus::overflow);
    char buf[64];
    const auto printed =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    if (printed.ec != std::errc()) return DecimalAccess::failed(DecimalStatus::invalid);
    // Drop the mantissa's trailing zeros so the value comes out at its shortest scale.
    char* e = buf;
    while (e < printed.ptr && *e != 'e') ++e;
    char* last = e;
    while (last > buf && last[-1] == '0') --last;
    char text[64];
    std::size_t n = 0;
    for (char* p = buf; p < last; ++p) text[n++] = *p;
    for (char* p = e; p < printed.ptr; ++p) text[n++] = *p;
    return parse(std::string_view(text, n));
}

}  // namespace abacor
