// CalcValue: the value of an engine field and its conversion rules.
#include "engine/decimal/calc_value.h"

#include <type_traits>

namespace abacor {

CalcValue CalcValue::text(std::string value) {
    CalcValue v;
    v.value_ = std::move(value);
    return v;
}

CalcValue CalcValue::decimal(Decimal value) {
    CalcValue v;
    v.value_ = value;
    return v;
}

CalcValue CalcValue::real(double value) {
    CalcValue v;
    v.value_ = value;
    return v;
}

CalcValue CalcValue::boolean(bool value) {
    CalcValue v;
    v.value_ = value;
    return v;
}

CalcValue::Kind CalcValue::kind() const noexcept {
    switch (value_.index()) {
        case 1:
            return Kind::text;
        case 2:
            return Kind::decimal;
        case 3:
            return Kind::real;
        case 4:
            return Kind::boolean;
        default:
            return Kind::empty;
    }
}

bool CalcValue::is_true() const noexcept {
    const bool* b = std::get_if<bool>(&value_);
    return b != nullptr && *b;
}

bool CalcValue::equals_text(std::string_view other) const {
    if (const std::string* s = std::get_if<std::string>(&value_)) return *s == other;
    // Empty's text form is ""; a number's or boolean's is never empty.
    return text_form() == other;
}

std::string CalcValue::text_form() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, Decimal>) {
                return v.to_string();
            } else if constexpr (std::is_same_v<T, double>) {
                return double_to_text(v);
            } else {
                return v ? "True" : "False";
            }
        },
        value_);
}

DecimalResult CalcValue::to_decimal() const noexcept {
    switch (value_.index()) {
        case 1:
            return Decimal::parse(*std::get_if<std::string>(&value_));
        case 2:
            return DecimalResult{DecimalStatus::ok, *std::get_if<Decimal>(&value_)};
        case 3:
            return Decimal::from_double(*std::get_if<double>(&value_));
        default:  // empty and boolean are not numbers
            return DecimalResult{DecimalStatus::invalid, Decimal{}};
    }
}

DecimalResult CalcValue::to_decimal_or_zero() const noexcept {
    DecimalResult r = to_decimal();
    if (r.status == DecimalStatus::invalid) return DecimalResult{};
    return r;
}

}  // namespace abacor
