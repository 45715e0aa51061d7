// The certified solve side by side with the plain formula it replaced, in one
// run: for each equation, rounds of one block of plain solves and one block of
// certified solves, their order alternating from round to round, so that the
// machine's load falls on both alike. Prints, per equation, the medians over
// the rounds of the time of a solve and of the ratio certified / plain within
// a round, with the ratio's interquartile range (how noisy the machine was).
//
// Run with: certified_vs_plain [ROUNDS [WORD]]   (61 rounds by default; only the
// equations whose name holds WORD)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "solver/arithmetic.h"
#include "solver/number_text.h"
#include "solver/solve_command.h"
#include "solver/texts.h"

namespace {

using solver::Extended;

class NullSink : public solver::ResultSink {
public:
    void ClearResult() override {}
    void AppendLine(const std::string& line) override {
        sum_ += line.size();
        asm volatile("" : : "r"(line.data()) : "memory");
    }
    void ShowNotice(solver::NoticeKind, const std::string&, int) override {}
    std::size_t sum_ = 0;
};

// The solve as it was before the roots were certified: √ of the rounded Δ,
// the root without cancellation from the formula, the other from c / (n/2),
// each formatted once. The same lines as the program's solve.
void PlainSolve(std::string_view ta, std::string_view tb, std::string_view tc,
                solver::ResultSink& sink) {
    using namespace solver;
    namespace t = solver::texts;
    const auto numberLine = [&](const char* prefix, Extended value) {
        sink.AppendLine(prefix + FormatNumber(value));
    };
    sink.ClearResult();
    const Extended a = ParseNumber(ta), b = ParseNumber(tb), c = ParseNumber(tc);
    const Extended delta = Sub(Mul(b, b), Mul(Mul(a, c), 4));
    if (a == 0) return;  // no first-degree equation here
    if (delta < 0) {
        sink.ShowNotice(NoticeKind::Warning, t::kNegativeDelta, 0);
        numberLine(t::kDeltaPrefix, delta);
        sink.AppendLine(t::kSeparatorLine);
    } else if (delta > 0) {
        const Extended root = Sqrt(delta);
        Extended sol1, sol2;
        if (b > 0) {
            const Extended n = Sub(-b, root);
            sol1 = Div(n, Mul(a, 2));
            sol2 = Div(c, Div(n, 2));
        } else if (b < 0) {
            const Extended n = Sub(root, b);
            sol2 = Div(n, Mul(a, 2));
            sol1 = Div(c, Div(n, 2));
        } else {
            sol1 = Div(Sub(-b, root), Mul(a, 2));
            sol2 = Div(Sub(root, b), Mul(a, 2));
        }
        numberLine(t::kDeltaPrefix, delta);
        sink.AppendLine(t::kSeparatorLine);
        sink.AppendLine(t::kTwoSolutions);
        numberLine(t::kSol1Prefix, sol1);
        sink.AppendLine(t::kBetweenRoots);
        numberLine(t::kSol2Prefix, sol2);
    } else {
        const Extended sol = Div(-b, Mul(a, 2));
        numberLine(t::kDeltaPrefix, delta);
        sink.AppendLine(t::kSeparatorLine);
        sink.AppendLine(t::kDoubleSolution);
        numberLine(t::kSolPrefix, sol);
    }
}

struct Case {
    const char* name;
    const char *a, *b, *c;
};

// clang-format off
const Case kCases[] = {
    {"typical 1, -3, 2 (exact throughout)", "1", "-3", "2"},
    {"decimals 1,2, -5,3, 2,1", "1,2", "-5,3", "2,1"},
    {"decimals, a root 1E-19 from a tie", "2,5", "-7,25", "3,1"},
    {"near-double 1 and 1 + 1E-9 (Δ rounds to 0)", "1", "-2,000000001", "1,000000001"},
    {"near-double 1 and 1 + 1E-7 (compensated Δ)", "1", "-2,0000001", "1,0000001"},
    {"Kahan's near-double example", "94906265,625", "-189812534", "94906268,375"},
    {"huge roots near 1E4000", "1E-4000", "-3", "2E4000"},
    {"tiny roots near 1E-4000", "1E4000", "-3", "2E-4000"},
};
// clang-format on

using Clock = std::chrono::steady_clock;

template <typename Solve>
double NanosecondsPerSolve(const Case& k, int count, Solve solve, NullSink& sink) {
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) solve(k.a, k.b, k.c, sink);
    const auto end = Clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / count;
}

double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    const double at = q * double(v.size() - 1);
    const std::size_t i = std::size_t(at);
    return i + 1 < v.size() ? v[i] + (at - double(i)) * (v[i + 1] - v[i]) : v[i];
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 61;
    solver::InitArithmetic();
    solver::SetDecimalSeparator(',');
    NullSink sink;
    const auto certified = [](auto a, auto b, auto c, NullSink& s) {
        solver::SolveCommand(a, b, c, s);
    };
    const auto plain = [](auto a, auto b, auto c, NullSink& s) { PlainSolve(a, b, c, s); };
    constexpr int kBlock = 4000;  // about 1 to 4 ms a block
    std::printf("%-40s %10s %10s %8s %16s\n", "equation", "plain ns", "certif. ns", "ratio",
                "ratio IQR");
    for (const Case& k : kCases) {
        if (argc > 2 && !std::strstr(k.name, argv[2])) continue;
        // Warm-up of both paths.
        NanosecondsPerSolve(k, kBlock, plain, sink);
        NanosecondsPerSolve(k, kBlock, certified, sink);
        std::vector<double> p, c, ratio;
        for (int r = 0; r < rounds; ++r) {
            double tp, tc;
            if (r % 2 == 0) {
                tp = NanosecondsPerSolve(k, kBlock, plain, sink);
                tc = NanosecondsPerSolve(k, kBlock, certified, sink);
            } else {
                tc = NanosecondsPerSolve(k, kBlock, certified, sink);
                tp = NanosecondsPerSolve(k, kBlock, plain, sink);
            }
            p.push_back(tp);
            c.push_back(tc);
            ratio.push_back(tc / tp);
        }
        std::printf("%-40s %10.1f %10.1f %8.2f %7.2f – %-6.2f\n", k.name, Quantile(p, 0.5),
                    Quantile(c, 0.5), Quantile(ratio, 0.5), Quantile(ratio, 0.25),
                    Quantile(ratio, 0.75));
    }
    return sink.sum_ == 0;  // keeps every line's work
}
