// The solve command. The discriminant is computed in the order b·b, a·c,
// (a·c)·4, b·b − (a·c)·4, and its sign alone chooses the case. The two roots
// and their texts come from two_roots.h.
#include "solver/solve_command.h"

#include "solver/arithmetic.h"
#include "solver/texts.h"
#include "solver/two_roots.h"

namespace solver {
namespace {

void AppendNumberLine(ResultSink& sink, const char* prefix, Extended value) {
    sink.AppendLine(prefix + FormatNumber(value));
}

void AppendDeltaLines(ResultSink& sink, Extended delta) {
    AppendNumberLine(sink, texts::kDeltaPrefix, delta);
    sink.AppendLine(texts::kSeparatorLine);
}

void SolveSecondDegree(SolveValues& v, const DiscriminantSteps& steps, ResultSink& sink) {
    if (v.delta < 0) {
        sink.ShowNotice(NoticeKind::Warning, texts::kNegativeDelta, 0);
        AppendDeltaLines(sink, v.delta);
    } else if (v.delta > 0) {
        const TwoRoots roots = ComputeTwoRoots(steps);
        v.sol1 = roots.sol1;
        v.sol2 = roots.sol2;
        AppendDeltaLines(sink, v.delta);
        sink.AppendLine(texts::kTwoSolutions);
        sink.AppendLine(texts::kSol1Prefix + roots.text1);
        sink.AppendLine(texts::kBetweenRoots);
        sink.AppendLine(texts::kSol2Prefix + roots.text2);
    } else {
        v.sol = Div(-v.b, Mul(v.a, 2));
        AppendDeltaLines(sink, v.delta);
        sink.AppendLine(texts::kDoubleSolution);
        AppendNumberLine(sink, texts::kSolPrefix, v.sol);
    }
}

// No root of a first-degree equation is computed; only 0 = 0 says something.
void SolveFirstDegree(const SolveValues& v, ResultSink& sink) {
    sink.ShowNotice(NoticeKind::Information, texts::kFirstDegree, 0);
    if (v.b == 0 && v.c == 0) {
        sink.AppendLine(texts::kNoDelta);
        sink.AppendLine(texts::kSeparatorLine);
        sink.AppendLine(texts::kAllReals);
    }
}

}  // namespace

SolveValues& Values() {
    static SolveValues values;
    return values;
}

void SolveCommand(std::string_view a, std::string_view b, std::string_view c, ResultSink& sink) {
    SolveValues& v = Values();
    sink.ClearResult();
    v.a = ParseNumber(a);
    v.b = ParseNumber(b);
    v.c = ParseNumber(c);
    const Extended bb = Mul(v.b, v.b);
    const Extended ac = Mul(v.a, v.c);
    const Extended ac4 = Mul(ac, 4);
    v.delta = Sub(bb, ac4);
    if (v.a != 0)
        SolveSecondDegree(v, {v.a, v.b, v.c, bb, ac, ac4, v.delta}, sink);
    else
        SolveFirstDegree(v, sink);
}

}  // namespace solver
