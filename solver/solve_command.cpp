// The solve command. The discriminant is computed in the order b·b, a·c,
// (a·c)·4, b·b − (a·c)·4. Of the two roots, the one whose numerator would
// cancel (−b and ±√Δ of opposite signs) is taken from the product of the
// roots, c/a, so that both keep their full precision.
#include "solver/solve_command.h"

#include "solver/arithmetic.h"
#include "solver/texts.h"

namespace solver {
namespace {

void AppendNumberLine(ResultSink& sink, const char* prefix, Extended value) {
    sink.AppendLine(prefix + FormatNumber(value));
}

void AppendDeltaLines(ResultSink& sink, Extended delta) {
    AppendNumberLine(sink, texts::kDeltaPrefix, delta);
    sink.AppendLine(texts::kSeparatorLine);
}

void ComputeTwoRoots(SolveValues& v) {
    const Extended root = Sqrt(v.delta);
    if (v.b > 0) {
        const Extended n = Sub(-v.b, root);
        v.sol1 = Div(n, Mul(v.a, 2));
        v.sol2 = Div(v.c, Div(n, 2));
    } else if (v.b < 0) {
        const Extended n = Sub(root, v.b);
        const Extended sol2 = Div(n, Mul(v.a, 2));
        v.sol1 = Div(v.c, Div(n, 2));
        v.sol2 = sol2;
    } else {
        v.sol1 = Div(Sub(-v.b, root), Mul(v.a, 2));
        v.sol2 = Div(Sub(root, v.b), Mul(v.a, 2));
    }
}

void SolveSecondDegree(SolveValues& v, ResultSink& sink) {
    if (v.delta < 0) {
        sink.ShowNotice(NoticeKind::Warning, texts::kNegativeDelta, 0);
        AppendDeltaLines(sink, v.delta);
    } else if (v.delta > 0) {
        ComputeTwoRoots(v);
        AppendDeltaLines(sink, v.delta);
        sink.AppendLine(texts::kTwoSolutions);
        AppendNumberLine(sink, texts::kSol1Prefix, v.sol1);
        sink.AppendLine(texts::kBetweenRoots);
        AppendNumberLine(sink, texts::kSol2Prefix, v.sol2);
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
    v.delta = Sub(Mul(v.b, v.b), Mul(Mul(v.a, v.c), 4));
    if (v.a != 0)
        SolveSecondDegree(v, sink);
    else
        SolveFirstDegree(v, sink);
}

}  // namespace solver
