// The conversions of the solving core side by side with the C library's
// (strtold on the same texts written with ".", snprintf "%.15Lg" on the same
// values), on a fixed mix of the numbers people type and the program shows;
// and whole solves with a sink that keeps nothing: an ordinary equation and
// two whose discriminant cancels.
//
// Run with: solver_bench --benchmark_min_time=0.5
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "solver/number_text.h"
#include "solver/solve_command.h"

namespace {

using solver::Extended;

// Short integers, decimals, scientific texts, negatives, large and small
// magnitudes, written with the separator ",".
// clang-format off
const char* const kTexts[] = {
    "1", "-3", "2", "0", "10", "-1", "42", "100", "2,5", "-0,5", "0,1", "3,14159", "1234,5",
    "-2,75", "0,001", "12,345678", "1E5", "1E-5", "2,5E10", "-1,5E-7", "6,02214076E23", "1E100",
    "1E-100", "9,99E300", "1E4000", "-1E-4000", "7", "-12", "256", "65536", "-100000", "999999",
    "0,25", "-0,125", "1,5", "0,333333333333333", "1,4142135623731", "2,71828182845905",
    "-9,81", "299792458", "6,67430E-11", "1,602E-19", "-273,15", "1E15", "123456789",
    "-987654321", "0,0001", "5E-324", "1,7976931348623157E308", "3", "-4", "8", "16", "-32",
    "0,75", "-1,25", "1E10", "-1E10", "1E-10", "4,5E-3", "12E-1", "1E2000", "-5,5E-2000", "0,5",
};
// clang-format on

// The texts beyond the range of double (|exponent| > 308) are slow paths of
// strtold; argument 0 leaves them out.
bool Extreme(const std::string& t) {
    const std::size_t e = t.find('E');
    return e != std::string::npos && std::abs(std::atoi(t.c_str() + e + 1)) > 308;
}

std::vector<std::string> TextsWith(char separator, bool withExtremes = true) {
    std::vector<std::string> out;
    for (const char* t : kTexts) {
        if (!withExtremes && Extreme(t)) continue;
        std::string s = t;
        for (char& ch : s)
            if (ch == ',') ch = separator;
        out.push_back(s);
    }
    return out;
}

std::vector<Extended> Values() {
    solver::SetDecimalSeparator(',');
    std::vector<Extended> out;
    for (const char* t : kTexts) out.push_back(solver::ParseNumber(t));
    return out;
}

void Setup() {
    solver::InitArithmetic();
    solver::SetDecimalSeparator(',');
}

void BM_ParseNumber(benchmark::State& state) {
    Setup();
    const std::vector<std::string> texts = TextsWith(',', state.range(0) != 0);
    for (auto _ : state)
        for (const std::string& t : texts) benchmark::DoNotOptimize(solver::ParseNumber(t));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_ParseNumber)->ArgName("extremes")->Arg(1)->Arg(0);

void BM_strtold(benchmark::State& state) {
    const std::vector<std::string> texts = TextsWith('.', state.range(0) != 0);
    for (auto _ : state)
        for (const std::string& t : texts)
            benchmark::DoNotOptimize(std::strtold(t.c_str(), nullptr));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_strtold)->ArgName("extremes")->Arg(1)->Arg(0);

void BM_FormatNumber(benchmark::State& state) {
    Setup();
    const std::vector<Extended> values = Values();
    for (auto _ : state)
        for (Extended v : values) benchmark::DoNotOptimize(solver::FormatNumber(v));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_FormatNumber);

void BM_snprintf(benchmark::State& state) {
    Setup();
    const std::vector<Extended> values = Values();
    char buffer[64];
    for (auto _ : state)
        for (Extended v : values) {
            benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15Lg", v));
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_snprintf);

class NullSink : public solver::ResultSink {
public:
    void ClearResult() override {}
    void AppendLine(const std::string& line) override { benchmark::DoNotOptimize(line.data()); }
    void ShowNotice(solver::NoticeKind, const std::string&, int) override {}
};

void BM_SolveCommand(benchmark::State& state) {
    Setup();
    NullSink sink;
    for (auto _ : state) solver::SolveCommand("1", "-3", "2", sink);
}
BENCHMARK(BM_SolveCommand);

// Near-double roots 1 and 1 + 10^-9: Δ cancels, and the square root comes
// from the compensated discriminant.
void BM_SolveCommandNearDouble(benchmark::State& state) {
    Setup();
    NullSink sink;
    for (auto _ : state) solver::SolveCommand("1", "-2,000000001", "1,000000001", sink);
}
BENCHMARK(BM_SolveCommandNearDouble);

// Kahan's near-double example, whose rounded Δ keeps only a few good bits.
void BM_SolveCommandKahan(benchmark::State& state) {
    Setup();
    NullSink sink;
    for (auto _ : state) solver::SolveCommand("94906265,625", "-189812534", "94906268,375", sink);
}
BENCHMARK(BM_SolveCommandKahan);

}  // namespace

BENCHMARK_MAIN();
