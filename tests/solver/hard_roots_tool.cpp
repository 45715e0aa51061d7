// The tool behind the table of hard cases (not a test).
//
//   hard_roots_tool table    prints every row of hard_roots_table.h with its
//                            exact roots recomputed with MPFR, to paste back
//   hard_roots_tool report   the accuracy of the printed roots on the rows
//                            whose rounded Δ is positive like the exact one:
//                            the previous formula (√ of the rounded Δ) against
//                            the solve command
//
// A printed root counts 15 correct digits when it is the text of the extended
// real nearest to the exact root, and otherwise −log10 of its relative error.
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "exact_roots.h"
#include "hard_roots_table.h"
#include "solver/arithmetic.h"

namespace {

using solver::Extended;
using namespace solver_test;

double CorrectDigits(const std::string& printed, const std::string& correct, mpfr_srcptr exact) {
    if (printed == correct) return 15;
    std::string text = printed;
    std::replace(text.begin(), text.end(), ',', '.');
    Mp p(kExactPrecision), err(kExactPrecision);
    mpfr_set_str(p, text.c_str(), 10, MPFR_RNDN);
    if (mpfr_zero_p(exact)) return mpfr_zero_p(p.get()) ? 15 : 0;
    mpfr_sub(err, p, exact, MPFR_RNDN);
    mpfr_div(err, err, exact, MPFR_RNDN);
    const double rel = std::fabs(mpfr_get_d(err, MPFR_RNDN));
    return rel == 0 ? 15 : std::clamp(-std::log10(rel), 0.0, 15.0);
}

int Table() {
    for (const HardCase& h : kHardCases) {
        const Extended a = solver::ParseNumber(h.a), b = solver::ParseNumber(h.b),
                       c = solver::ParseNumber(h.c);
        Mp s1(kExactPrecision), s2(kExactPrecision);
        if (!ExactRootsOf(a, b, c, s1, s2)) {
            std::fprintf(stderr, "no real root: %s %s\n", h.source, h.why);
            continue;
        }
        const std::string t1 = FortyDigits(s1), t2 = FortyDigits(s2);
        if (!SameBits(NearestToDecimal(t1), Nearest(s1)) ||
            !SameBits(NearestToDecimal(t2), Nearest(s2)))
            std::fprintf(stderr, "40 digits do not fix the nearest: %s %s\n", h.source, h.why);
        std::printf("    {\"%s\", \"%s\", \"%s\", \"%s\", \"%s\",\n     \"%s\", \"%s\"},\n",
                    h.source, h.why, h.a, h.b, h.c, t1.c_str(), t2.c_str());
    }
    return 0;
}

class NullSink : public solver::ResultSink {
public:
    std::string sol1, sol2;
    void ClearResult() override {}
    void AppendLine(const std::string& line) override {
        if (line.rfind("sol1 = ", 0) == 0) sol1 = line.substr(7);
        if (line.rfind("sol2 = ", 0) == 0) sol2 = line.substr(7);
    }
    void ShowNotice(solver::NoticeKind, const std::string&, int) override {}
};

int Report() {
    int roots = 0, correctBefore = 0, correctAfter = 0;
    double digitsBefore = 0, digitsAfter = 0, worstBefore = 15, worstAfter = 15;
    for (const HardCase& h : kHardCases) {
        const Extended a = solver::ParseNumber(h.a), b = solver::ParseNumber(h.b),
                       c = solver::ParseNumber(h.c);
        Extended before[2];
        if (!PreviousRoots(a, b, c, before[0], before[1]) || ExactDiscriminantSign(a, b, c) <= 0) {
            std::printf("%-45s %-40s left out: the rounded Δ is not positive\n", h.source, h.why);
            continue;
        }
        NullSink sink;
        solver::SolveCommand(h.a, h.b, h.c, sink);
        const std::string after[2] = {sink.sol1, sink.sol2};
        const char* exactTexts[2] = {h.sol1, h.sol2};
        for (int i = 0; i < 2; ++i) {
            Mp exact(kExactPrecision);
            mpfr_set_str(exact, exactTexts[i], 10, MPFR_RNDN);
            const std::string correct = solver::FormatNumber(NearestToDecimal(exactTexts[i]));
            const std::string old = solver::FormatNumber(before[i]);
            const double db = CorrectDigits(old, correct, exact);
            const double da = CorrectDigits(after[i], correct, exact);
            ++roots;
            correctBefore += old == correct;
            correctAfter += after[i] == correct;
            digitsBefore += db;
            digitsAfter += da;
            worstBefore = std::min(worstBefore, db);
            worstAfter = std::min(worstAfter, da);
            if (old != correct || after[i] != correct)
                std::printf("%-45s %-40s sol%d: before %s, after %s, correct %s\n", h.source, h.why,
                            i + 1, old.c_str(), after[i].c_str(), correct.c_str());
        }
    }
    std::printf("\n%d roots of two-root equations whose branch is right\n", roots);
    std::printf("before: %d correctly rounded, mean %.2f correct digits, worst %.2f\n",
                correctBefore, digitsBefore / roots, worstBefore);
    std::printf("after:  %d correctly rounded, mean %.2f correct digits, worst %.2f\n",
                correctAfter, digitsAfter / roots, worstAfter);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    solver::InitArithmetic();
    solver::SetDecimalSeparator(',');
    if (argc == 2 && std::strcmp(argv[1], "table") == 0) return Table();
    if (argc == 2 && std::strcmp(argv[1], "report") == 0) return Report();
    std::fprintf(stderr, "usage: hard_roots_tool table|report\n");
    return 2;
}
