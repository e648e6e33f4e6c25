#include "expr/eval/value_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace abacor {
namespace {

constexpr int max_digits = 15;

// |v| rounded to `precision` significant digits: d[0].d[1]...d[n-1] x 10^exp, no trailing zeros.
struct Digits {
    char d[max_digits];
    int n = 0;
    int exp = 0;
};

Digits round_to(double magnitude, int precision) {
    char buf[48];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                             precision - 1);
    Digits out;
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.' && out.n < max_digits) out.d[out.n++] = *p;
    if (p < res.ptr) {  // e+XX or e-XX
        bool negative = *++p == '-';
        int e = 0;
        for (++p; p < res.ptr; ++p) e = e * 10 + (*p - '0');
        out.exp = negative ? -e : e;
    }
    while (out.n > 1 && out.d[out.n - 1] == '0') --out.n;
    return out;
}

std::string plain(const Digits& d, bool negative) {
    std::string s;
    if (negative) s += '-';
    if (d.exp < 0) {
        s += "0.";
        s.append(static_cast<std::size_t>(-d.exp - 1), '0');
        s.append(d.d, static_cast<std::size_t>(d.n));
        return s;
    }
    int whole = d.exp + 1;
    for (int i = 0; i < whole; ++i) s += i < d.n ? d.d[i] : '0';
    if (d.n > whole) {
        s += '.';
        s.append(d.d + whole, static_cast<std::size_t>(d.n - whole));
    }
    return s;
}

std::string scientific(const Digits& d, bool negative) {
    std::string s;
    if (negative) s += '-';
    s += d.d[0];
    if (d.n > 1) {
        s += '.';
        s.append(d.d + 1, static_cast<std::size_t>(d.n - 1));
    }
    s += 'E';
    s += d.exp < 0 ? '-' : '+';
    int e = std::abs(d.exp);
    if (e < 10) s += '0';
    s += std::to_string(e);
    return s;
}

}  // namespace

std::string value_text(double v) {
    if (!std::isfinite(v)) return "error";
    if (v == 0) return "0";
    const bool negative = v < 0;
    const double magnitude = std::fabs(v);
    const Digits full = round_to(magnitude, max_digits);

    // The plain form for magnitudes from 0.0001 up to 15 integer digits, as many digits as fit
    // (the language shows the same range plainly); beyond, or when a sign leaves no room for
    // the integer digits, the exponent form.
    if (full.exp >= -4 && full.exp <= 14) {
        for (int p = full.n; p >= 1; --p) {
            Digits d = round_to(magnitude, p);
            if (d.exp != full.exp) break;  // rounding carried into a new digit: no longer fits
            std::string s = plain(d, negative);
            if (s.size() <= value_text_width) return s;
        }
    }
    for (int p = full.n; p > 1; --p) {
        std::string s = scientific(round_to(magnitude, p), negative);
        if (s.size() <= value_text_width) return s;
    }
    return scientific(round_to(magnitude, 1), negative);
}

}  // namespace abacor
