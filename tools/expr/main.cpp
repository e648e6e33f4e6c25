// abacor-expr [EXPRESSION...]: one expression per argument, or per line of standard input without
// arguments; prints the text the result label would show, or "error".
#include <algorithm>
#include <iostream>
#include <string>

#include "expr/eval/evaluator.h"
#include "expr/eval/value_text.h"

namespace {

void evaluate(std::string text, const abacor::ExprEvaluator& evaluator) {
    // The compute key removes blanks (and only blanks) before it evaluates.
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    abacor::ExprResult r = evaluator.eval(text);
    if (r) {
        std::cout << abacor::value_text(r.value()).substr(0, abacor::value_text_width) << '\n';
    } else {
        std::cout << "error\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    abacor::ExprEvaluator evaluator;
    if (argc > 1) {
        for (int i = 1; i < argc; ++i) evaluate(argv[i], evaluator);
    } else {
        std::string line;
        while (std::getline(std::cin, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();  // lines from Windows
            evaluate(std::move(line), evaluator);
        }
    }
    std::cout.flush();
    return 0;
}
