#include "expr/eval/evaluator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <new>
#include <string>
#include <system_error>
#include <vector>

namespace abacor {
namespace {

// Operands of "\" and Mod become whole numbers; beyond 2^53 a double no longer holds every
// whole number, so the quotient or remainder would be guesswork.
constexpr double whole_limit = 9007199254740992.0;

constexpr int lower(int c) {
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}
constexpr bool is_digit(int c) {
    return c >= '0' && c <= '9';
}
constexpr bool is_letter(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr std::uint32_t pack(const char (&n)[4]) {
    return (std::uint32_t(std::uint8_t(n[0])) << 16) | (std::uint32_t(std::uint8_t(n[1])) << 8) |
           std::uint32_t(std::uint8_t(n[2]));
}

// Rounds half to even, as the language does when it turns a double into a whole number.
double round_half_even(double x) {
    double r = std::round(x);
    if (std::fabs(x - std::trunc(x)) == 0.5) r = 2.0 * std::round(x / 2.0);
    return r;
}

// Recursive descent that computes while it reads. A syntax-kind error stops reading at once; an
// arithmetic error is remembered and reading goes on, so that a syntax error later in the text
// still wins (the language rejects a malformed text before computing anything).
class Parser {
  public:
    explicit Parser(std::string_view text) : s_(text) {}

    ExprResult run() {
        if (s_.size() > ExprLimits::max_length)
            return ExprResult::fail(ExprError::too_long, ExprLimits::max_length);
        if (peek() < 0) return ExprResult::fail(ExprError::empty, 0);
        double v = expression();
        if (!failed_ && peek() >= 0) fail(ExprError::syntax, pos_);
        if (failed_) return ExprResult::fail(error_, error_at_);
        if (math_failed_) return ExprResult::fail(math_error_, math_at_);
        if (!std::isfinite(v)) return ExprResult::fail(ExprError::not_finite, 0);
        return ExprResult::of(v == 0 ? 0.0 : v);  // no "-0"
    }

  private:
    int peek() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
        return pos_ < s_.size() ? static_cast<unsigned char>(s_[pos_]) : -1;
    }

    void fail(ExprError e, std::size_t at) {
        if (failed_) return;
        failed_ = true;
        error_ = e;
        error_at_ = at;
    }

    void math_fail(ExprError e, std::size_t at) {
        if (math_failed_) return;
        math_failed_ = true;
        math_error_ = e;
        math_at_ = at;
    }

    double finite(double v, std::size_t at) {
        if (!std::isfinite(v)) math_fail(ExprError::not_finite, at);
        return v;
    }

    // Unary signs, any number of them; only their parity matters.
    bool read_signs() {
        bool negative = false;
        for (;;) {
            int c = peek();
            if (c == '-') {
                negative = !negative;
            } else if (c != '+') {
                return negative;
            }
            ++pos_;
        }
    }

    bool at_mod() {
        if (peek() < 0 || s_.size() - pos_ < 3) return false;
        return lower(s_[pos_]) == 'm' && lower(s_[pos_ + 1]) == 'o' && lower(s_[pos_ + 2]) == 'd';
    }

    // + and -, the lowest level.
    double expression() {
        double v = modulo();
        while (!failed_) {
            int c = peek();
            if (c != '+' && c != '-') break;
            std::size_t at = pos_++;
            double r = modulo();
            v = finite(c == '+' ? v + r : v - r, at);
        }
        return v;
    }

    // Mod: found by its three letters, since blanks are gone by the time text gets here
    // ("7Mod3").
    double modulo() {
        double v = int_division();
        while (!failed_ && at_mod()) {
            std::size_t at = pos_;
            pos_ += 3;
            double r = int_division();
            long long a = 0, b = 0;
            if (whole(v, a, at) && whole(r, b, at)) {
                if (b == 0) {
                    math_fail(ExprError::division_by_zero, at);
                    v = 0;
                } else {
                    v = static_cast<double>(a % b);
                }
            }
        }
        return v;
    }

    double int_division() {
        double v = product();
        while (!failed_ && peek() == '\\') {
            std::size_t at = pos_++;
            double r = product();
            long long a = 0, b = 0;
            if (whole(v, a, at) && whole(r, b, at)) {
                if (b == 0) {
                    math_fail(ExprError::division_by_zero, at);
                    v = 0;
                } else {
                    v = static_cast<double>(a / b);
                }
            }
        }
        return v;
    }

    bool whole(double x, long long& out, std::size_t at) {
        double r = round_half_even(x);
        if (!(std::fabs(r) <= whole_limit)) {
            math_fail(ExprError::out_of_range, at);
            return false;
        }
        out = static_cast<long long>(r);
        return true;
    }

    double product() {
        double v = signed_power();
        while (!failed_) {
            int c = peek();
            if (c != '*' && c != '/') break;
            std::size_t at = pos_++;
            double r = signed_power();
            if (c == '*') {
                v = finite(v * r, at);
            } else if (r == 0) {
                math_fail(ExprError::division_by_zero, at);
            } else {
                v = finite(v / r, at);
            }
        }
        return v;
    }

    // Unary minus binds below "^": -2^2 is -(2^2).
    double signed_power() {
        bool negative = read_signs();
        double v = power();
        return negative ? -v : v;
    }

    // "^" groups from the left; its right operand may carry its own signs (2^-2).
    double power() {
        double v = primary();
        while (!failed_ && peek() == '^') {
            std::size_t at = pos_++;
            bool negative = read_signs();
            double r = primary();
            if (negative) r = -r;
            if (v == 0 && r < 0) {
                math_fail(ExprError::division_by_zero, at);
            } else if (v < 0 && r != std::trunc(r)) {
                math_fail(ExprError::invalid_argument, at);
            } else {
                v = finite(std::pow(v, r), at);
            }
        }
        return v;
    }

    double primary() {
        int c = peek();
        if (is_digit(c) || c == '.') return number();
        if (c == '(') {
            std::size_t open = pos_++;
            return inner(open);
        }
        if (is_letter(c)) return call();
        fail(ExprError::syntax, pos_);  // an operator, ")", a stray character or the end
        return 0;
    }

    // After "(": the expression and its ")".
    double inner(std::size_t open) {
        if (depth_ >= ExprLimits::max_depth) {
            fail(ExprError::too_deep, open);
            return 0;
        }
        ++depth_;
        double v = expression();
        --depth_;
        if (failed_) return 0;
        int c = peek();
        if (c == ')') {
            ++pos_;
        } else {
            fail(c < 0 ? ExprError::unclosed : ExprError::syntax, c < 0 ? open : pos_);
        }
        return v;
    }

    double number() {
        std::size_t start = pos_;
        std::size_t digits = 0;
        while (pos_ < s_.size() && is_digit(s_[pos_])) ++pos_, ++digits;
        if (pos_ < s_.size() && s_[pos_] == '.') {
            ++pos_;
            while (pos_ < s_.size() && is_digit(s_[pos_])) ++pos_, ++digits;
        }
        if (digits == 0) {
            fail(ExprError::syntax, start);
            return 0;
        }
        std::size_t mantissa_end = pos_;
        if (pos_ < s_.size() && lower(s_[pos_]) == 'e') {
            std::size_t e = pos_ + 1;
            if (e < s_.size() && (s_[e] == '+' || s_[e] == '-')) ++e;
            if (e >= s_.size() || !is_digit(s_[e])) {
                fail(ExprError::syntax, pos_);
                return 0;
            }
            pos_ = e;
            while (pos_ < s_.size() && is_digit(s_[pos_])) ++pos_;
        }
        double v = 0;
        auto [end, ec] = std::from_chars(s_.data() + start, s_.data() + pos_, v);
        if (ec == std::errc::result_out_of_range) {
            if (overflows(start, mantissa_end)) {
                math_fail(ExprError::not_finite, start);
                return 0;
            }
            return 0;  // too small for a double
        }
        if (ec != std::errc() || end != s_.data() + pos_) fail(ExprError::syntax, start);
        return v;
    }

    // Whether an out-of-range literal is too large (rather than too small).
    bool overflows(std::size_t start, std::size_t mantissa_end) const {
        long long magnitude = 0;  // decimal places left of the point, from the first nonzero digit
        bool seen = false, after_point = false;
        for (std::size_t i = start; i < mantissa_end; ++i) {
            char ch = s_[i];
            if (ch == '.') {
                after_point = true;
            } else if (!seen && ch == '0') {
                if (after_point) --magnitude;
            } else {
                seen = true;
                if (!after_point) ++magnitude;
            }
        }
        long long exponent = 0;
        bool negative = false;
        std::size_t i = mantissa_end + 1;
        if (i < pos_ && (s_[i] == '+' || s_[i] == '-')) negative = s_[i++] == '-';
        for (; i < pos_; ++i)
            if (exponent < 100000) exponent = exponent * 10 + (s_[i] - '0');
        return magnitude + (negative ? -exponent : exponent) > 0;
    }

    double call() {
        std::size_t start = pos_;
        while (pos_ < s_.size() && (is_letter(s_[pos_]) || is_digit(s_[pos_]) || s_[pos_] == '_'))
            ++pos_;
        std::uint32_t code = 0;
        if (pos_ - start == 3) {
            for (std::size_t i = start; i < pos_; ++i)
                code = (code << 8) | std::uint32_t(lower(static_cast<unsigned char>(s_[i])));
        }
        switch (code) {
            case pack("sin"):
            case pack("cos"):
            case pack("tan"):
            case pack("log"):
            case pack("abs"):
            case pack("atn"):
            case pack("exp"):
            case pack("fix"):
            case pack("int"):
            case pack("sgn"):
            case pack("sqr"):
                break;
            default:
                fail(ExprError::unknown_name, start);
                return 0;
        }
        if (peek() != '(') {
            fail(ExprError::syntax, pos_);  // a function needs its argument in parentheses
            return 0;
        }
        std::size_t open = pos_++;
        double x = inner(open);
        if (failed_) return 0;
        switch (code) {
            case pack("sin"):
                return std::sin(x);
            case pack("cos"):
                return std::cos(x);
            case pack("tan"):
                return finite(std::tan(x), start);
            case pack("atn"):
                return std::atan(x);
            case pack("abs"):
                return std::fabs(x);
            case pack("exp"):
                return finite(std::exp(x), start);
            case pack("fix"):
                return std::trunc(x);
            case pack("int"):
                return std::floor(x);
            case pack("sgn"):
                return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
            case pack("log"):
                if (x <= 0) {
                    math_fail(ExprError::invalid_argument, start);
                    return 0;
                }
                return std::log(x);
            case pack("sqr"):
                if (x < 0) {
                    math_fail(ExprError::invalid_argument, start);
                    return 0;
                }
                return std::sqrt(x);
        }
        return 0;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    bool failed_ = false;
    ExprError error_ = ExprError::syntax;
    std::size_t error_at_ = 0;
    bool math_failed_ = false;
    ExprError math_error_ = ExprError::not_finite;
    std::size_t math_at_ = 0;
};

// Text pasted from Chinese documents writes digits, signs and brackets in their full-width forms
// (U+FF01 to U+FF5E) and multiplies and divides with the signs people write by hand. Each of
// these is read as the ASCII character it stands for, so nothing is taken that would not be
// taken typed plainly. `origin` holds, for each byte of the result and one past its end, the
// byte of `text` it came from, so that errors point into the text as given.
std::string plain_forms(std::string_view text, std::vector<std::size_t>& origin) {
    std::string out;
    out.reserve(text.size());
    origin.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = [&](std::size_t k) {
            return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
        };
        char plain = 0;
        std::size_t length = 1;
        if (byte(0) == 0xEF && byte(1) == 0xBC && byte(2) >= 0x81 && byte(2) <= 0xBF) {
            plain = static_cast<char>(byte(2) - 0x81 + 0x21);  // U+FF01..U+FF3F
            length = 3;
        } else if (byte(0) == 0xEF && byte(1) == 0xBD && byte(2) >= 0x80 && byte(2) <= 0x9E) {
            plain = static_cast<char>(byte(2) - 0x80 + 0x60);  // U+FF40..U+FF5E
            length = 3;
        } else if (byte(0) == 0xC3 && byte(1) == 0x97) {
            plain = '*';  // U+00D7
            length = 2;
        } else if (byte(0) == 0xC3 && byte(1) == 0xB7) {
            plain = '/';  // U+00F7
            length = 2;
        } else {
            plain = text[i];
        }
        out += plain;
        origin.push_back(i);
        i += length;
    }
    origin.push_back(text.size());
    return out;
}

}  // namespace

ExprResult ExprEvaluator::eval(std::string_view text) const noexcept {
    if (text.size() > ExprLimits::max_length)
        return ExprResult::fail(ExprError::too_long, ExprLimits::max_length);
    bool ascii = true;
    for (const char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return Parser(text).run();
    try {
        std::vector<std::size_t> origin;
        const std::string plain = plain_forms(text, origin);
        const ExprResult r = Parser(plain).run();
        if (r) return r;
        return ExprResult::fail(r.error(), origin[std::min(r.position(), plain.size())]);
    } catch (const std::bad_alloc&) {  // no room for the plain copy: refused unread
        return ExprResult::fail(ExprError::too_long, 0);
    }
}

std::string_view expr_error_name(ExprError e) noexcept {
    switch (e) {
        case ExprError::empty:
            return "empty";
        case ExprError::syntax:
            return "syntax";
        case ExprError::unclosed:
            return "unclosed";
        case ExprError::unknown_name:
            return "unknown_name";
        case ExprError::division_by_zero:
            return "division_by_zero";
        case ExprError::invalid_argument:
            return "invalid_argument";
        case ExprError::out_of_range:
            return "out_of_range";
        case ExprError::not_finite:
            return "not_finite";
        case ExprError::too_deep:
            return "too_deep";
        case ExprError::too_long:
            return "too_long";
    }
    return "unknown";
}

}  // namespace abacor
