// Limits: length, nesting depth, long chains; none may crash or overflow the stack.
#include <gtest/gtest.h>

#include <string>

#include "expr/eval/evaluator.h"

namespace {

using abacor::ExprError;
using abacor::ExprLimits;

abacor::ExprResult eval(const std::string& s) {
    return abacor::ExprEvaluator{}.eval(s);
}

std::string nested(int depth, const std::string& open, const std::string& core) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += core;
    s.append(static_cast<std::size_t>(depth), ')');
    return s;
}

TEST(ExprLimits, NestingUpToTheLimitWorksOneMoreIsAnError) {
    EXPECT_EQ(eval(nested(ExprLimits::max_depth, "(", "1")).value(), 1);
    EXPECT_EQ(eval(nested(ExprLimits::max_depth, "abs(", "-1")).value(), 1);
    auto deep = eval(nested(ExprLimits::max_depth + 1, "(", "1"));
    ASSERT_FALSE(deep);
    EXPECT_EQ(deep.error(), ExprError::too_deep);
    // Far beyond the limit, unclosed: still an error value, not a stack overflow.
    auto abyss = eval(std::string(ExprLimits::max_length, '('));
    ASSERT_FALSE(abyss);
    EXPECT_EQ(abyss.error(), ExprError::too_deep);
}

TEST(ExprLimits, LengthUpToTheLimitWorksOneMoreIsAnError) {
    std::string sum = "1";
    while (sum.size() + 2 <= ExprLimits::max_length) sum += "+1";
    ASSERT_LE(sum.size(), ExprLimits::max_length);
    EXPECT_EQ(eval(sum).value(), static_cast<double>(sum.size() / 2 + 1));
    auto too_long = eval(sum + "+1");
    ASSERT_FALSE(too_long);
    EXPECT_EQ(too_long.error(), ExprError::too_long);
}

TEST(ExprLimits, LongSignAndPowerChainsNeedNoRecursion) {
    std::string signs(ExprLimits::max_length - 1, '-');
    EXPECT_EQ(eval(signs + "2").value(), (signs.size() % 2) ? -2 : 2);
    std::string powers = "1";
    while (powers.size() + 2 <= ExprLimits::max_length) powers += "^2";
    EXPECT_EQ(eval(powers).value(), 1);
}

TEST(ExprLimits, SyntaxErrorAfterAnArithmeticErrorWins) {
    // The whole text is checked before a value counts, as the language compiles first.
    EXPECT_EQ(eval("1/0+(").error(), ExprError::syntax);
    EXPECT_EQ(eval("log(0)*(2").error(), ExprError::unclosed);
    EXPECT_EQ(eval("1/0+log(0)").error(), ExprError::division_by_zero);  // the first one
}

TEST(ExprLimits, ErrorPositionPointsAtTheCulprit) {
    EXPECT_EQ(eval("1+2*/3").position(), 4u);
    EXPECT_EQ(eval("2*(1+3").position(), 2u);  // the unclosed "("
    EXPECT_EQ(eval("1+foo(2)").position(), 2u);
    // Offsets stay those of the text as given when full-width forms are read as ASCII.
    EXPECT_EQ(eval("１＋２＊／３").position(), 12u);
    EXPECT_EQ(eval("2×（1+3").position(), 3u);
    EXPECT_EQ(eval("6÷2+").position(), 5u);  // the end
}

TEST(ExprLimits, EmbeddedNulAndHighBytesAreSyntaxErrors) {
    EXPECT_EQ(eval(std::string("1+\0"
                               "2",
                               4))
                  .error(),
              ExprError::syntax);
    EXPECT_EQ(eval("\xff\xfe").error(), ExprError::syntax);
    EXPECT_EQ(eval("1+\xc3\x97").error(), ExprError::syntax);
    EXPECT_EQ(eval("1+\xef\xbc").error(), ExprError::syntax);  // a full-width form cut short
}

}  // namespace
