// The decimal number's arithmetic, parse and text form beside decimal128 and Boost's
// cpp_dec_float_50 on the same operands: numbers typed on a keypad (up to 15 characters), those
// mixed with 28-place quotients of earlier steps, and long operands (20-28 significant digits).
#include <benchmark/benchmark.h>

#include <boost/multiprecision/cpp_dec_float.hpp>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/decimal/decimal128_ops.h"
#include "engine/decimal/decimal.h"

namespace abacor {
namespace {

constexpr std::size_t kOperands = 256;  // a power of two

// Calculator-like operand texts from a fixed seed; with_quotients mixes in 28-place values.
std::vector<std::string> make_texts(bool with_quotients) {
    std::mt19937_64 random(2026);
    std::vector<std::string> out;
    while (out.size() < kOperands * 2) {
        std::string t;
        if (with_quotients && random() % 8 == 0) {  // a quotient carried on: 0.xxx, 28 places
            t = "0.";
            for (int i = 0; i < 28; ++i) t += static_cast<char>('0' + random() % 10);
        } else {
            const int whole = 1 + static_cast<int>(random() % 8);
            const int places = static_cast<int>(random() % 5);
            t += static_cast<char>('1' + random() % 9);
            for (int i = 1; i < whole; ++i) t += static_cast<char>('0' + random() % 10);
            if (places > 0) {
                t += '.';
                for (int i = 0; i < places; ++i) t += static_cast<char>('0' + random() % 10);
            }
        }
        if (random() % 5 == 0) t.insert(0, "-");
        out.push_back(t);
    }
    return out;
}

// What a calculator carries after a division: 20-28 significant digits, 0-6 of them before
// the point, so both the scales and the lengths of a pair differ.
std::vector<std::string> make_long_texts() {
    std::mt19937_64 random(2027);
    std::vector<std::string> out;
    while (out.size() < kOperands * 2) {
        const int digits = 20 + static_cast<int>(random() % 9);
        const int whole = static_cast<int>(random() % 7);
        std::string t = whole == 0 ? "0." : "";
        for (int i = 0; i < digits; ++i) {
            if (i == whole && whole > 0) t += '.';
            t += static_cast<char>((i == 0 ? '1' + random() % 9 : '0' + random() % 10));
        }
        if (random() % 5 == 0) t.insert(0, "-");
        out.push_back(t);
    }
    return out;
}

// Operand set 0: typed numbers only; set 1: one operand in eight a 28-place quotient; set 2:
// long operands only.
const std::vector<std::string>& operand_texts(std::int64_t set) {
    static const std::vector<std::string> typed = make_texts(false);
    static const std::vector<std::string> mixed = make_texts(true);
    static const std::vector<std::string> long_ones = make_long_texts();
    return set == 0 ? typed : set == 1 ? mixed : long_ones;
}

const std::vector<Decimal>& decimals(std::int64_t set) {
    static const auto convert = [](const std::vector<std::string>& texts) {
        std::vector<Decimal> out;
        for (const std::string& t : texts) out.push_back(Decimal::parse(t).value);
        return out;
    };
    static const std::vector<Decimal> typed = convert(operand_texts(0));
    static const std::vector<Decimal> mixed = convert(operand_texts(1));
    static const std::vector<Decimal> long_ones = convert(operand_texts(2));
    return set == 0 ? typed : set == 1 ? mixed : long_ones;
}

// An arithmetic run does every operand pair once per iteration, so the harness's own cost per
// iteration is spread over kOperands operations; "per_op" is the time of one operation.
void count_operations(benchmark::State& state) {
    state.counters["per_op"] = benchmark::Counter(
        static_cast<double>(kOperands),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <typename Op>
void run_decimal(benchmark::State& state, Op op) {
    const std::vector<Decimal>& v = decimals(state.range(0));
    for (auto _ : state) {
        for (std::size_t k = 0; k < kOperands * 2; k += 2) {
            DecimalResult r = op(v[k], v[k + 1]);
            benchmark::DoNotOptimize(r);
        }
    }
    count_operations(state);
}

void BM_Decimal_Add(benchmark::State& s) {
    run_decimal(s, [](const Decimal& a, const Decimal& b) { return a.add(b); });
}
void BM_Decimal_Sub(benchmark::State& s) {
    run_decimal(s, [](const Decimal& a, const Decimal& b) { return a.sub(b); });
}
void BM_Decimal_Mul(benchmark::State& s) {
    run_decimal(s, [](const Decimal& a, const Decimal& b) { return a.mul(b); });
}
void BM_Decimal_Div(benchmark::State& s) {
    run_decimal(s, [](const Decimal& a, const Decimal& b) { return a.div(b); });
}

void BM_Decimal_Parse(benchmark::State& state) {
    const std::vector<std::string>& t = operand_texts(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        DecimalResult r = Decimal::parse(t[i++ & (kOperands * 2 - 1)]);
        benchmark::DoNotOptimize(r);
    }
}

void BM_Decimal_Text(benchmark::State& state) {
    const std::vector<Decimal>& v = decimals(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        std::string s = v[i++ & (kOperands * 2 - 1)].to_string();
        benchmark::DoNotOptimize(s);
    }
}

BENCHMARK(BM_Decimal_Add)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_Decimal_Sub)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_Decimal_Mul)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_Decimal_Div)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_Decimal_Parse)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_Decimal_Text)->Arg(0)->Arg(1)->Arg(2);

#if ABACOR_BENCH_DECIMAL128
using bench::D128;

const std::vector<D128>& d128s(std::int64_t set) {
    // Both types must hold the same values, or the comparison means nothing.
    static const auto convert = [](const std::vector<std::string>& texts) {
        std::vector<D128> out;
        for (const std::string& t : texts) {
            out.push_back(bench::d128_parse(t));
            const std::string ours = Decimal::parse(t).value.to_string();
            if (bench::d128_text(out.back()) != ours) {
                std::fprintf(stderr, "operand %s reads differently: %s and %s\n", t.c_str(),
                             ours.c_str(), bench::d128_text(out.back()).c_str());
                std::abort();
            }
        }
        return out;
    };
    static const std::vector<D128> typed = convert(operand_texts(0));
    static const std::vector<D128> mixed = convert(operand_texts(1));
    static const std::vector<D128> long_ones = convert(operand_texts(2));
    return set == 0 ? typed : set == 1 ? mixed : long_ones;
}

template <typename Op>
void run_d128(benchmark::State& state, Op op) {
    const std::vector<D128>& v = d128s(state.range(0));
    for (auto _ : state) {
        for (std::size_t k = 0; k < kOperands * 2; k += 2) {
            D128 r = op(v[k], v[k + 1]);
            benchmark::DoNotOptimize(r);
        }
    }
    count_operations(state);
}

void BM_Decimal128_Add(benchmark::State& s) {
    run_d128(s, [](D128 a, D128 b) { return a + b; });
}
void BM_Decimal128_Sub(benchmark::State& s) {
    run_d128(s, [](D128 a, D128 b) { return a - b; });
}
void BM_Decimal128_Mul(benchmark::State& s) {
    run_d128(s, [](D128 a, D128 b) { return a * b; });
}
void BM_Decimal128_Div(benchmark::State& s) {
    run_d128(s, [](D128 a, D128 b) { return a / b; });
}

void BM_Decimal128_Parse(benchmark::State& state) {
    const std::vector<std::string>& t = operand_texts(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        D128 r = bench::d128_parse(t[i++ & (kOperands * 2 - 1)]);
        benchmark::DoNotOptimize(r);
    }
}

void BM_Decimal128_Text(benchmark::State& state) {
    const std::vector<D128>& v = d128s(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        std::string s = bench::d128_text(v[i++ & (kOperands * 2 - 1)]);
        benchmark::DoNotOptimize(s);
    }
}

BENCHMARK(BM_Decimal128_Add)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_Decimal128_Sub)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_Decimal128_Mul)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_Decimal128_Div)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_Decimal128_Parse)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_Decimal128_Text)->Arg(0)->Arg(1)->Arg(2);
#endif

// Boost's 50-digit decimal float (cpp_dec_float_50), from the same texts.
using Dec50 = boost::multiprecision::cpp_dec_float_50;

const std::vector<Dec50>& dec50s(std::int64_t set) {
    static const auto convert = [](const std::vector<std::string>& texts) {
        std::vector<Dec50> out;
        for (const std::string& t : texts) out.emplace_back(t);
        return out;
    };
    static const std::vector<Dec50> typed = convert(operand_texts(0));
    static const std::vector<Dec50> mixed = convert(operand_texts(1));
    static const std::vector<Dec50> long_ones = convert(operand_texts(2));
    return set == 0 ? typed : set == 1 ? mixed : long_ones;
}

template <typename Op>
void run_dec50(benchmark::State& state, Op op) {
    const std::vector<Dec50>& v = dec50s(state.range(0));
    for (auto _ : state) {
        for (std::size_t k = 0; k < kOperands * 2; k += 2) {
            Dec50 r = op(v[k], v[k + 1]);
            benchmark::DoNotOptimize(r);
        }
    }
    count_operations(state);
}

void BM_CppDecFloat50_Add(benchmark::State& s) {
    run_dec50(s, [](const Dec50& a, const Dec50& b) -> Dec50 { return a + b; });
}
void BM_CppDecFloat50_Sub(benchmark::State& s) {
    run_dec50(s, [](const Dec50& a, const Dec50& b) -> Dec50 { return a - b; });
}
void BM_CppDecFloat50_Mul(benchmark::State& s) {
    run_dec50(s, [](const Dec50& a, const Dec50& b) -> Dec50 { return a * b; });
}
void BM_CppDecFloat50_Div(benchmark::State& s) {
    run_dec50(s, [](const Dec50& a, const Dec50& b) -> Dec50 { return a / b; });
}

BENCHMARK(BM_CppDecFloat50_Add)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_CppDecFloat50_Sub)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_CppDecFloat50_Mul)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_CppDecFloat50_Div)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
}  // namespace abacor
