// Runs every line of cases.txt through the evaluator and the text form.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "expr/eval/evaluator.h"
#include "expr/eval/value_text.h"

namespace {

struct Case {
    int line;
    std::string expression;
    std::string expected;
};

std::vector<Case> load_cases() {
    std::vector<Case> cases;
    std::ifstream in(ABACOR_EXPR_CASES);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (text.empty() || text[0] == '#') continue;
        auto tab = text.rfind('\t');
        if (tab == std::string::npos) {
            ADD_FAILURE() << "cases.txt:" << line << " has no tab";
            continue;
        }
        cases.push_back({line, text.substr(0, tab), text.substr(tab + 1)});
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
            << "cases.txt:" << c.line << ": [" << c.expression << "]";
    }
}

}  // namespace
