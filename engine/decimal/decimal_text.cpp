// Text forms: a decimal's plain notation, a double's 15-digit form, and the nearest double.
#include <charconv>
#include <cmath>

#include "engine/decimal/decimal_internal.h"

namespace abacor {

using namespace decimal_detail;

namespace {

// Writes the plain notation into buf (at least 64 bytes) and returns its length.
int format_plain(u128 m, int scale, bool negative, char* buf) {
    assert(m <= kMaxMantissa && scale >= 0 && scale <= Decimal::kMaxScale);
    // Mantissa digits, most significant first.
    char digits[40];
    int n = 0;
    {
        char reversed[40];
        u64 low_part = static_cast<u64>(m);
        u64 high_part = 0;
        if ((m >> 64) != 0) {
            u64 r;
            high_part = div_128_by_64(static_cast<u64>(m >> 64), static_cast<u64>(m),
                                      10'000'000'000'000'000'000ULL, &r);
            low_part = r;
            for (int i = 0; i < 19; ++i, low_part /= 10)
                reversed[n++] = static_cast<char>('0' + low_part % 10);
            low_part = high_part;
        }
        do {
            reversed[n++] = static_cast<char>('0' + low_part % 10);
            low_part /= 10;
        } while (low_part != 0);
        for (int i = 0; i < n; ++i) digits[i] = reversed[n - 1 - i];
    }
    // Trailing fraction zeros never show.
    while (scale > 0 && n > 1 && digits[n - 1] == '0') {
        --n;
        --scale;
    }
    if (n == 1 && digits[0] == '0') {
        buf[0] = '0';
        return 1;
    }
    int len = 0;
    if (negative) buf[len++] = '-';
    const int whole = n - scale;
    if (whole <= 0) {
        buf[len++] = '0';
        buf[len++] = '.';
        for (int i = 0; i < -whole; ++i) buf[len++] = '0';
        for (int i = 0; i < n; ++i) buf[len++] = digits[i];
    } else {
        for (int i = 0; i < whole; ++i) buf[len++] = digits[i];
        if (scale > 0) {
            buf[len++] = '.';
            for (int i = whole; i < n; ++i) buf[len++] = digits[i];
        }
    }
    return len;
}

}  // namespace

std::string Decimal::to_string() const {
    char buf[64];
    const int len = format_plain(DecimalAccess::mantissa(*this), scale_, is_negative(), buf);
    return std::string(buf, static_cast<std::size_t>(len));
}

double Decimal::to_double() const noexcept {
    char buf[64];
    const int len = format_plain(DecimalAccess::mantissa(*this), scale_, is_negative(), buf);
    double value = 0;
    std::from_chars(buf, buf + len, value);  // correctly rounded, whatever the locale
    return value;
}

std::string double_to_text(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0) return "0";

    // "[-]d.dddddddddddddde±xx": 15 significant digits, correctly rounded.
    char buf[64];
    const auto printed =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const char* p = buf;
    const char* const end = printed.ptr;
    std::string out;
    if (*p == '-') {
        out += '-';
        ++p;
    }
    char digits[16];
    int n = 0;
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.' && n < 15) digits[n++] = *p;
    }
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    while (n > 1 && digits[n - 1] == '0') --n;

    if (exponent < -4 || exponent > 14) {
        out += digits[0];
        if (n > 1) {
            out += '.';
            out.append(digits + 1, static_cast<std::size_t>(n - 1));
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digits, static_cast<std::size_t>(n));
    } else {
        for (int i = 0; i <= exponent; ++i) out += i < n ? digits[i] : '0';
        if (n > exponent + 1) {
            out += '.';
            out.append(digits + exponent + 1, static_cast<std::size_t>(n - exponent - 1));
        }
    }
    return out;
}

}  // namespace abacor
