// A slow, exact model of the decimal number on Boost.Multiprecision integers, for tests and
// fuzzing: every result is computed as an exact rational and rounded once.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "engine/decimal/decimal.h"

namespace abacor::reference {

using Int = boost::multiprecision::cpp_int;

// sign × mantissa / 10^scale; a zero is never negative.
struct Value {
    Int mantissa;
    int scale = 0;
    bool negative = false;
};

struct Outcome {
    DecimalStatus status = DecimalStatus::ok;
    Value value;
};

// 10^n (a copy: the table grows, so references into it would not last).
inline Int pow10(int n) {
    static std::vector<Int> table{Int(1)};
    while (static_cast<int>(table.size()) <= n) table.push_back(table.back() * 10);
    return table.at(static_cast<std::size_t>(n));
}

inline const Int& max_mantissa() {
    static const Int m = (Int(1) << 96) - 1;
    return m;
}

// num / den (both >= 0, den > 0) rounded to a whole number by `rule`.
inline Int round_quotient(const Int& num, const Int& den, Rounding rule) {
    Int q = num / den;
    const Int twice = (num % den) * 2;
    bool up = false;
    if (rule == Rounding::half_even) up = twice > den || (twice == den && (q & 1) != 0);
    if (rule == Rounding::half_away_from_zero) up = twice >= den && twice != 0;
    if (up) ++q;
    return q;
}

// The value sign × num / den at the largest scale <= min(cap, 28) whose rounded mantissa fits.
inline Outcome fit(const Int& num, const Int& den, bool negative, int cap) {
    if (cap > 28) cap = 28;
    const Int whole = num / den;
    const int digits = whole == 0 ? 0 : static_cast<int>(whole.str().size());
    for (int s = std::min(cap, 29 - digits); s >= 0; --s) {
        const Int m = round_quotient(num * pow10(s), den, Rounding::half_even);
        if (m <= max_mantissa()) return Outcome{DecimalStatus::ok, Value{m, s, negative && m != 0}};
    }
    return Outcome{DecimalStatus::overflow, Value{}};
}

inline Int signed_mantissa(const Value& v) {
    return v.negative ? Int(-v.mantissa) : v.mantissa;
}

inline Outcome add(const Value& a, const Value& b, bool subtract) {
    const int s = std::max(a.scale, b.scale);
    Int sb = signed_mantissa(b) * pow10(s - b.scale);
    if (subtract) sb = -sb;
    const Int sum = signed_mantissa(a) * pow10(s - a.scale) + sb;
    return fit(abs(sum), pow10(s), sum < 0, s);
}

// -1, 0 or 1 by value.
inline int compare(const Value& a, const Value& b) {
    const int s = std::max(a.scale, b.scale);
    const Int d = signed_mantissa(a) * pow10(s - a.scale) - signed_mantissa(b) * pow10(s - b.scale);
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}

// A decimal digit string as an integer (Boost would read a leading 0 as octal).
inline Int from_digits(const std::string& digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? Int(0) : Int(digits.substr(first));
}

inline Outcome mul(const Value& a, const Value& b) {
    return fit(a.mantissa * b.mantissa, pow10(a.scale + b.scale), a.negative != b.negative,
               a.scale + b.scale);
}

inline Outcome div(const Value& a, const Value& b) {
    if (b.mantissa == 0) return Outcome{DecimalStatus::divide_by_zero, Value{}};
    const Int num = a.mantissa * pow10(b.scale);
    const Int den = b.mantissa * pow10(a.scale);
    // An exact quotient keeps its shortest scale: the larger power of 2 or 5 left in the
    // reduced denominator; any other factor means it does not terminate.
    Int reduced = den / gcd(num, den);
    int twos = 0, fives = 0;
    while (reduced % 2 == 0) reduced /= 2, ++twos;
    while (reduced % 5 == 0) reduced /= 5, ++fives;
    const int cap = reduced == 1 ? std::max(twos, fives) : 28;
    return fit(num, den, a.negative != b.negative, cap);
}

inline Value round(const Value& v, int places, Rounding rule) {
    if (places >= v.scale) return v;
    const Int m = round_quotient(v.mantissa, pow10(v.scale - places), rule);
    return Value{m, places, v.negative && m != 0};
}

// Reads a text the way the decimal's parse is described: blanks, an optional sign, digits with
// at most one point, an optional exponent. Sets `skipped` for exponents beyond 400.
inline Outcome parse(const std::string& raw, bool& skipped) {
    skipped = false;
    const char* blanks = " \t\n\r\v\f";
    const std::size_t first = raw.find_first_not_of(blanks);
    if (first == std::string::npos) return Outcome{DecimalStatus::invalid, Value{}};
    const std::string text = raw.substr(first, raw.find_last_not_of(blanks) - first + 1);
    std::size_t i = 0;
    bool negative = false;
    if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
    std::string digits;
    int points = 0, fraction = 0;
    for (; i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.');
         ++i) {
        if (text[i] == '.') {
            ++points;
        } else {
            digits += text[i];
            if (points > 0) ++fraction;
        }
    }
    if (digits.empty() || points > 1) return Outcome{DecimalStatus::invalid, Value{}};
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponent_negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            exponent_negative = text[i++] == '-';
        const std::size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        if (i == start) return Outcome{DecimalStatus::invalid, Value{}};
        for (std::size_t k = start; k < i && exponent <= 400; ++k)
            exponent = exponent * 10 + (text[k] - '0');
        if (exponent > 400) {
            skipped = true;
            return Outcome{};
        }
        if (exponent_negative) exponent = -exponent;
    }
    if (i != text.size()) return Outcome{DecimalStatus::invalid, Value{}};
    const long natural = fraction - exponent;
    const Int mantissa = from_digits(digits);
    const Int num = natural < 0 ? mantissa * pow10(static_cast<int>(-natural)) : mantissa;
    const Int den = pow10(natural < 0 ? 0 : static_cast<int>(natural));
    return fit(num, den, negative, natural < 0 ? 0 : static_cast<int>(std::min(natural, 28L)));
}

// Plain notation with the scale's trailing zeros kept ("1.50"); the operand texts of tests.
inline std::string typed_text(const Value& v) {
    std::string digits = v.mantissa.str();
    if (static_cast<int>(digits.size()) <= v.scale) {
        digits.insert(0, static_cast<std::size_t>(v.scale + 1) - digits.size(), '0');
    }
    if (v.scale > 0) digits.insert(digits.size() - static_cast<std::size_t>(v.scale), ".");
    return (v.negative ? "-" : "") + digits;
}

// The text form: no trailing fraction zeros, "0" without sign.
inline std::string text_form(const Value& v) {
    std::string s = typed_text(v);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

// Operands of the shapes a calculator meets, and the awkward ones around them.
class OperandSource {
  public:
    explicit OperandSource(std::uint64_t seed) : random_(seed) {}

    Value next() {
        Value v;
        switch (below(8)) {
            case 0: {  // typed: up to 15 characters
                const int digits = 1 + below(14);
                v.mantissa = random_below(pow10(digits));
                v.scale = below(digits);
                break;
            }
            case 1:  // a 28-place quotient
                v.mantissa = random_below(max_mantissa() + 1);
                v.scale = 27 + below(2);
                break;
            case 2:  // near the largest value
                v.mantissa =
                    below(4) == 0
                        ? max_mantissa()
                        : max_mantissa() - random_below(below(2) == 0 ? Int(1000) : Int(1) << 70);
                v.scale = below(3) == 0 ? below(29) : 0;
                break;
            case 3:  // tiny fraction
                v.mantissa = random_below(pow10(1 + below(10)));
                v.scale = 18 + below(11);
                break;
            case 4:  // any mantissa of any length
                v.mantissa = random_below((Int(1) << below(97)) + 0);
                v.scale = below(29);
                break;
            case 5:  // small whole numbers, zero included
                v.mantissa = below(1001);
                break;
            case 6:  // halves and powers of ten, where ties happen
                v.mantissa = Int(below(2) == 0 ? 5 : 1) * pow10(below(28));
                v.scale = below(29);
                break;
            default:  // typed with a few places
                v.mantissa = random_below(pow10(1 + below(12)));
                v.scale = below(5);
                break;
        }
        v.negative = below(2) == 0 && v.mantissa != 0;
        return v;
    }

    // What a calculator carries after a division: 20-28 significant digits, 0-6 of them
    // before the point; one in four ends in a run of zeros or a 5, where ties and exact
    // products happen.
    Value next_long() {
        const int digits = 20 + below(9);
        const int whole = below(7);
        Value v;
        v.mantissa = pow10(digits - 1) + random_below(pow10(digits) - pow10(digits - 1));
        switch (below(8)) {
            case 0:
                v.mantissa = v.mantissa / pow10(10) * pow10(10);
                break;
            case 1:
                v.mantissa = v.mantissa / 10 * 10 + 5;
                break;
            default:
                break;
        }
        v.scale = whole == 0 ? digits : digits - whole;
        if (v.scale > 28) v.scale = 28;
        v.negative = below(2) == 0;
        return v;
    }

    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

    // Uniform enough below `limit` (> 0) for test data.
    Int random_below(const Int& limit) {
        if (limit <= 1) return 0;
        Int r = 0;
        for (int i = 0; i < 3; ++i) r = (r << 64) + Int(random_());
        return r % limit;
    }

    std::mt19937_64& engine() { return random_; }

  private:
    std::mt19937_64 random_;
};

}  // namespace abacor::reference
