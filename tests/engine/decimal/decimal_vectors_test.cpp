// Every line of the reference answers in data/decimal.tsv.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "engine/decimal/decimal.h"
#include "tests/engine/decimal/decimal_test_text.h"
#include "tests/support/text_table.h"

namespace abacor {
namespace {

struct Vector {
    std::string id, op, a, b, expected;
};

std::vector<Vector> load_vectors() {
    std::vector<Vector> vectors;
    for (const auto& row : testing::read_text_table(ABACOR_DECIMAL_VECTORS, true)) {
        const auto field = testing::split_fields(row.text, '\t');
        if (field.size() != 5) {
            ADD_FAILURE() << row.id << " (line " << row.line << ") has " << field.size()
                          << " fields";
            continue;
        }
        vectors.push_back({field[0], field[1], field[2], field[3], field[4]});
    }
    return vectors;
}

using test::shown;

Decimal operand(const std::string& text) {
    return test::dec(text);
}

double real(const std::string& text) {
    double v = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), v);
    EXPECT_EQ(parsed.ptr, text.data() + text.size()) << "double " << text;
    return v;
}

std::string evaluate(const Vector& v) {
    if (v.op == "add") return shown(operand(v.a).add(operand(v.b)));
    if (v.op == "sub") return shown(operand(v.a).sub(operand(v.b)));
    if (v.op == "mul") return shown(operand(v.a).mul(operand(v.b)));
    if (v.op == "div") return shown(operand(v.a).div(operand(v.b)));
    if (v.op == "parse") return shown(Decimal::parse(v.a));
    if (v.op == "round_half_away") {
        return operand(v.a).round(std::stoi(v.b), Rounding::half_away_from_zero).to_string();
    }
    if (v.op == "truncate")
        return operand(v.a).round(std::stoi(v.b), Rounding::toward_zero).to_string();
    if (v.op == "from_double") return shown(Decimal::from_double(real(v.a)));
    if (v.op == "double_text") return double_to_text(real(v.a));
    ADD_FAILURE() << "unknown op " << v.op;
    return {};
}

TEST(DecimalVectors, EveryLineAgrees) {
    const std::vector<Vector> vectors = load_vectors();
    ASSERT_FALSE(vectors.empty()) << "cannot read " << ABACOR_DECIMAL_VECTORS;
    for (const Vector& v : vectors) {
        EXPECT_EQ(evaluate(v), v.expected)
            << v.id << ": " << v.op << " [" << v.a << "] [" << v.b << "]";
    }
}

}  // namespace
}  // namespace abacor
