// Runs every line of cases.txt through the evaluator and the text form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/eval/evaluator.h"
#include "expr/eval/value_text.h"
#include "tests/support/text_table.h"

namespace {

struct Case {
    abacor::testing::TextRow row;
    std::string expression;
    std::string expected;
};

std::vector<Case> load_cases() {
    std::vector<Case> cases;
    for (auto& row : abacor::testing::read_text_table(ABACOR_EXPR_CASES)) {
        // The expression may hold tabs; the label is after the last one.
        const auto tab = row.text.rfind('\t');
        if (tab == std::string::npos) {
            ADD_FAILURE() << "cases.txt:" << row.line << " has no tab";
            continue;
        }
        std::string expression = row.text.substr(0, tab);
        std::string expected = row.text.substr(tab + 1);
        cases.push_back({std::move(row), std::move(expression), std::move(expected)});
    }
    return cases;
}

std::string outcome(const abacor::ExprResult& r) {
    if (!r) return "error:" + std::string(abacor::expr_error_name(r.error()));
    return abacor::value_text(r.value());
}

TEST(ExprTable, EveryCaseGivesItsLabelOrError) {
    auto cases = load_cases();
    ASSERT_GT(cases.size(), 50u) << "cases.txt not found or cut short";
    abacor::ExprEvaluator evaluator;
    for (const auto& c : cases) {
        EXPECT_EQ(outcome(evaluator.eval(c.expression)), c.expected)
            << "cases.txt:" << c.row.line << " (" << c.row.id << "): [" << c.expression << "]";
    }
}

}  // namespace
