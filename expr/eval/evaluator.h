// The expression evaluator of the expression window: arithmetic in the expression syntax of
// VBScript and nothing else. No name lookup, no assignment, no calls beyond a fixed list of
// arithmetic functions, so a typed text can never run anything.
#pragma once

#include <cstddef>
#include <string_view>

namespace abacor {

enum class ExprError {
    empty,             // nothing but blanks
    syntax,            // misplaced or missing operator, operand or parenthesis
    unclosed,          // a "(" without its ")"
    unknown_name,      // a name that is not one of the functions
    division_by_zero,  // "/", "\" or Mod by zero, and 0 ^ negative
    invalid_argument,  // Log of x <= 0, Sqr of x < 0, negative ^ fraction
    out_of_range,      // an operand of "\" or Mod too large to be a whole number
    not_finite,        // overflow
    too_deep,          // nested deeper than ExprLimits::max_depth
    too_long,          // longer than ExprLimits::max_length
};

struct ExprLimits {
    static constexpr std::size_t max_length = 8192;  // bytes of text
    static constexpr int max_depth = 200;            // parentheses and function calls
};

// A value or an error, never both.
class ExprResult {
  public:
    static ExprResult of(double v) noexcept { return ExprResult(v, ExprError::empty, true, 0); }
    static ExprResult fail(ExprError e, std::size_t at) noexcept {
        return ExprResult(0, e, false, at);
    }

    bool ok() const noexcept { return ok_; }
    explicit operator bool() const noexcept { return ok_; }
    double value() const noexcept { return value_; }       // meaningful only when ok()
    ExprError error() const noexcept { return error_; }    // meaningful only when !ok()
    std::size_t position() const noexcept { return at_; }  // byte offset of the error

  private:
    ExprResult(double v, ExprError e, bool ok, std::size_t at) noexcept
        : value_(v), error_(e), ok_(ok), at_(at) {}
    double value_;
    ExprError error_;
    bool ok_;
    std::size_t at_;
};

// Stateless and cheap; an object only so the window can own one while it is open.
class ExprEvaluator {
  public:
    ExprResult eval(std::string_view text) const noexcept;
};

// Short English name of an error ("syntax", "division_by_zero", ...), for tools and tests.
std::string_view expr_error_name(ExprError e) noexcept;

}  // namespace abacor
