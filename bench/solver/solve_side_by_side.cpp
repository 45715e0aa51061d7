// Whole solves, compiled twice into solve_kinds_bench: once with the
// machine's extended type (the x87's long double) and once with the software
// type, whose core is built a second time under the namespace soft_solver
// (see CMakeLists.txt). Each benchmark's name says which: x87 or software.
//
// Run with: solve_kinds_bench --benchmark_min_time=0.5
#include <benchmark/benchmark.h>

#include <string>

#include "solver/arithmetic.h"
#include "solver/number_text.h"
#include "solver/solve_command.h"

#if defined(DAZUDOZUV_SOFT_EXTENDED)
#define KIND "software"
#else
#define KIND "x87"
#endif

namespace {

class NullSink : public solver::ResultSink {
public:
    void ClearResult() override {}
    void AppendLine(const std::string& line) override { benchmark::DoNotOptimize(line.data()); }
    void ShowNotice(solver::NoticeKind, const std::string&, int) override {}
};

struct Equation {
    const char *a, *b, *c;
};

// Two roots, a double root near 1 (Δ cancels: the compensated path), Kahan's
// near-double example, a negative Δ, and large and small magnitudes.
constexpr Equation kEquations[] = {
    {"1", "-3", "2"},
    {"1", "-2,000000001", "1,000000001"},
    {"94906265,625", "-189812534", "94906268,375"},
    {"2", "1", "7"},
    {"1,5E300", "-2,25E150", "-7E-10"},
    {"3E-2000", "1,7", "-4,2E1990"},
};

void Solve(benchmark::State& state) {
    solver::InitArithmetic();
    solver::SetDecimalSeparator(',');
    const Equation& e = kEquations[state.range(0)];
    NullSink sink;
    for (auto _ : state) solver::SolveCommand(e.a, e.b, e.c, sink);
}
BENCHMARK(Solve)->Name("Solve/" KIND)->DenseRange(0, 5);

}  // namespace
