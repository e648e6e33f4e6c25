// The value of an engine field: empty, text, decimal, double or boolean.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "engine/decimal/decimal.h"

namespace abacor {

class CalcValue {
  public:
    enum class Kind { empty, text, decimal, real, boolean };

    CalcValue() = default;  // empty
    static CalcValue text(std::string value);
    static CalcValue decimal(Decimal value);
    static CalcValue real(double value);
    static CalcValue boolean(bool value);

    Kind kind() const noexcept;
    bool is_empty() const noexcept { return kind() == Kind::empty; }

    // Empty counts as False; only a boolean True is True.
    bool is_true() const noexcept;
    // Empty equals the empty text; a number never equals the empty text. Otherwise a value
    // equals a text when its text form is that text.
    bool equals_text(std::string_view other) const;
    // Empty and the empty text are both "empty" to the engine's tests.
    bool is_blank() const { return equals_text(""); }

    // The text form: "" for empty, the string, a decimal's plain notation, a double's text form;
    // "True"/"False" for a boolean.
    std::string text_form() const;
    // Conversion to decimal: a text is parsed, a double keeps its first 15 significant digits.
    // A text that is not a number, empty, a boolean and NaN give status invalid; a value out
    // of range (a text's integer part, an infinite or huge double) gives overflow.
    DecimalResult to_decimal() const noexcept;
    // As to_decimal, but a text that is not a number counts as 0 (the engine's choice);
    // only a value out of range still reports overflow.
    DecimalResult to_decimal_or_zero() const noexcept;

  private:
    std::variant<std::monostate, std::string, Decimal, double, bool> value_;
};

}  // namespace abacor
