// Two kinds of input: the raw bytes as an expression, and a well-formed expression grown from
// the bytes. Neither may crash, hang or upset a sanitizer; a well-formed one may only fail with
// an arithmetic error, and every value must have a text form that fits the label.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "expr/eval/evaluator.h"
#include "expr/eval/value_text.h"

namespace {

class Bytes {
  public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    unsigned next(unsigned bound) { return pos_ < size_ ? data_[pos_++] % bound : 0; }
    bool done() const { return pos_ >= size_; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

const char* const functions[] = {"sin", "COS", "Tan", "log", "abs", "atn",
                                 "exp", "fix", "int", "sgn", "sqr"};
const char* const operators[] = {"+", "-", "*", "/", "^", "\\", "Mod", " mod ", "--", "*-", "^-"};

void grow_number(Bytes& in, std::string& out) {
    const char* const digits = "0123456789";
    unsigned n = 1 + in.next(6);
    for (unsigned i = 0; i < n; ++i) out += digits[in.next(10)];
    if (in.next(3) == 0) {
        out += '.';
        out += digits[in.next(10)];
    }
    if (in.next(4) == 0) {
        out += in.next(2) ? "E-" : "e";
        out += std::to_string(in.next(400));
    }
}

void grow(Bytes& in, std::string& out, int depth) {
    if (depth > 40 || out.size() > 4000 || in.done()) {
        grow_number(in, out);
        return;
    }
    switch (in.next(6)) {
        case 0:
            grow_number(in, out);
            break;
        case 1:
            out += '(';
            grow(in, out, depth + 1);
            out += ')';
            break;
        case 2:
            out += functions[in.next(std::size(functions))];
            out += '(';
            grow(in, out, depth + 1);
            out += ')';
            break;
        case 3:
            out += '-';
            grow(in, out, depth + 1);
            break;
        default:
            grow(in, out, depth + 1);
            out += operators[in.next(std::size(operators))];
            grow(in, out, depth + 1);
            break;
    }
}

void check_value(const abacor::ExprResult& r) {
    if (!r) return;
    if (!std::isfinite(r.value())) std::abort();
    std::string text = abacor::value_text(r.value());
    if (text.empty() || text.size() > abacor::value_text_width) std::abort();
    // The label text is itself an expression that gives (nearly) the same value.
    auto back = abacor::ExprEvaluator{}.eval(text);
    if (!back) std::abort();
    double v = r.value();
    if (std::fabs(back.value() - v) > 1e-7 * std::fabs(v) + 1e-300) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    abacor::ExprEvaluator evaluator;
    if (size == 0) return 0;
    if (data[0] & 1) {
        std::string raw(reinterpret_cast<const char*>(data + 1), size - 1);
        check_value(evaluator.eval(raw));
        return 0;
    }
    Bytes in(data + 1, size - 1);
    std::string text;
    grow(in, text, 0);
    auto r = evaluator.eval(text);
    if (!r) {
        switch (r.error()) {
            case abacor::ExprError::division_by_zero:
            case abacor::ExprError::invalid_argument:
            case abacor::ExprError::out_of_range:
            case abacor::ExprError::not_finite:
                break;
            default:
                std::abort();  // a well-formed text rejected as malformed
        }
    }
    check_value(r);
    return 0;
}
