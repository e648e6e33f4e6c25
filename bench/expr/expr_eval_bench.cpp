// One-shot parse-and-evaluate of typical one-line expressions (each text read afresh every
// time, as the compute key does), ours beside muparser on the same texts.
#include <benchmark/benchmark.h>

#include <string>

#include "expr/eval/evaluator.h"
#include "expr/eval/value_text.h"

#ifdef ABACOR_BENCH_MUPARSER
#include <muParser.h>
#endif

namespace {

// Spelled alike and meaning the same in both languages (no "^" chains, no leading "-" before "^").
const char* const expressions[] = {
    "1+2",
    "3*(2+5)^2/7",
    "sin(1)+cos(2)*tan(0.5)",
    "1.5e3/(2-0.25)+12.75*4",
    "((1+2)*(3+4)-(5-6)/7)*8",
    "100*(1+0.05/12)^(12*30)",
};
constexpr int expression_count = static_cast<int>(std::size(expressions));

void BM_Abacor(benchmark::State& state) {
    const std::string text = expressions[state.range(0)];
    for (auto _ : state) {
        abacor::ExprEvaluator evaluator;
        benchmark::DoNotOptimize(evaluator.eval(text));
    }
    state.SetLabel(text);
}
BENCHMARK(BM_Abacor)->DenseRange(0, expression_count - 1);

// What the result label costs on top: evaluation and the text form.
void BM_AbacorWithText(benchmark::State& state) {
    const std::string text = expressions[state.range(0)];
    abacor::ExprEvaluator evaluator;
    for (auto _ : state) benchmark::DoNotOptimize(abacor::value_text(evaluator.eval(text).value()));
    state.SetLabel(text);
}
BENCHMARK(BM_AbacorWithText)->DenseRange(0, expression_count - 1);

#ifdef ABACOR_BENCH_MUPARSER
// muparser at its best for one-shot use: one parser kept, a new expression set each time.
void BM_MuparserOneShot(benchmark::State& state) {
    const std::string text = expressions[state.range(0)];
    mu::Parser parser;
    for (auto _ : state) {
        parser.SetExpr(text);
        benchmark::DoNotOptimize(parser.Eval());
    }
    state.SetLabel(text);
}
BENCHMARK(BM_MuparserOneShot)->DenseRange(0, expression_count - 1);

// muparser created for each evaluation, as an evaluator made on demand would be.
void BM_MuparserFresh(benchmark::State& state) {
    const std::string text = expressions[state.range(0)];
    for (auto _ : state) {
        mu::Parser parser;
        parser.SetExpr(text);
        benchmark::DoNotOptimize(parser.Eval());
    }
    state.SetLabel(text);
}
BENCHMARK(BM_MuparserFresh)->DenseRange(0, expression_count - 1);
#endif

}  // namespace

BENCHMARK_MAIN();
