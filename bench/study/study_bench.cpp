// The whole study (exact values, texts, LaTeX) of the trinomials of the
// exact-case table, each meant to take under 5 ms, and of the hardest inputs,
// each meant to take under 50 ms: texts near 1E±4932, 4,000-digit texts, and
// a 30-digit radicand, the product of two 15- and 16-digit primes.
//
// Run with: study_bench --benchmark_min_time=0.2
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "solver/number_text.h"
#include "study/study.h"

namespace {

struct Input {
    std::string name, a, b, c;
};

std::string Digits(std::size_t n, char first) {
    std::string text(1, first);
    for (std::size_t i = 1; i < n; ++i) text += char('0' + (i * 7 + 3) % 10);
    return text;
}

// Texts put together by appending (GCC 12 warns wrongly about "-" + string).
std::string Concat(std::initializer_list<std::string> parts) {
    std::string text;
    for (const std::string& part : parts) text += part;
    return text;
}

const std::vector<Input>& Inputs() {
    static const std::vector<Input> inputs = {
        {"irrational roots", "1", "-3", "1"},
        {"rational roots", "2", "-4", "-6"},
        {"double root", "1", "-2", "1"},
        {"complex r>1", "1", "1", "1"},
        {"complex r=1", "2", "2", "1"},
        {"a<0", "-1", "2", "3"},
        {"a=0 line", "0", "2", "-4"},
        {"a=0 constant", "0", "0", "-3"},
        {"decimals", "0,5", "0,1", "-0,3"},
        {"exponents", "2,5E-3", "1E1", "-1e+2"},
        {"large square factor", "1", "0", "-2000000000156000000003042"},
        {"beyond 60 digits", "1E70", "-3E70", "2E70"},
        {"rounded delta is 0", "1", "-2,0000000001", "1,0000000001"},
        {"hard: 30-digit semiprime radicand", "1", "0", "-247500000000010400000000000109,25"},
        {"hard: near 1E4932", "1E4932", "-3,5E4931", "1,1E4932"},
        {"hard: near 1E-4932", "1,2345E-4932", "-3E-4932", "1E-4931"},
        {"hard: overflowing solve", "1E4932", "1E4932", "-1E4932"},
        {"hard: 4000-digit texts", Digits(4000, '7'), Concat({"-", Digits(4000, '3'), ",5"}),
         Concat({Digits(2000, '1'), ",", Digits(2000, '9')})},
        {"hard: 4000-digit fractions", Concat({"0,", Digits(4000, '1')}),
         Concat({Digits(4000, '5'), "E-500"}), Concat({"-0,", Digits(4000, '9'), "E500"})},
    };
    return inputs;
}

void BM_Study(benchmark::State& state) {
    const Input& input = Inputs()[std::size_t(state.range(0))];
    state.SetLabel(input.name);
    for (auto _ : state) {
        const study::Study s = study::MakeStudy(input.a, input.b, input.c, ',');
        benchmark::DoNotOptimize(study::ToText(s));
        benchmark::DoNotOptimize(study::ToLatex(s));
    }
}
BENCHMARK(BM_Study)->DenseRange(0, 18)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    solver::InitArithmetic();
    solver::SetDecimalSeparator(',');
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
