// The accuracy of the roots, measured with MPFR: the stored discriminant
// follows the documented order of operations, and each printed root is the
// text of the extended real nearest to the exact root of the parsed
// equation. Cases where -b and the square root nearly cancel show whether
// the small root keeps its digits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "support.h"

namespace {

using solver::Extended;
using namespace solver_test;

constexpr mpfr_prec_t kWide = 512;

// The exact roots of a*x^2 + b*x + c with the exact discriminant, rounded
// once to extended reals: first the one with -sqrt(delta) in its numerator.
struct Roots {
    Extended sol1, sol2;
};

Roots ExactRoots(Extended a, Extended b, Extended c) {
    Mp A(a, kWide), B(b, kWide), C(c, kWide), d(kWide), t(kWide), s(kWide), r(kWide);
    mpfr_mul(d, B, B, MPFR_RNDN);  // exact at this precision
    mpfr_mul(t, A, C, MPFR_RNDN);
    mpfr_mul_ui(t, t, 4, MPFR_RNDN);
    mpfr_sub(d, d, t, MPFR_RNDN);
    mpfr_sqrt(s, d, MPFR_RNDN);
    Mp twoA(kWide);
    mpfr_mul_ui(twoA, A, 2, MPFR_RNDN);
    // Each root through the form without cancellation: the larger one as
    // (-b - sign(b) sqrt) / 2a, the other as 2c / (-b - sign(b) sqrt).
    Mp big(kWide), small(kWide), n(kWide);
    if (mpfr_sgn(B.get()) == 0) {
        mpfr_neg(r, s, MPFR_RNDN);
        mpfr_div(big, r, twoA, MPFR_RNDN);    // -sqrt / 2a
        mpfr_div(small, s, twoA, MPFR_RNDN);  // +sqrt / 2a
        return {Nearest(big), Nearest(small)};
    }
    if (mpfr_sgn(B.get()) > 0) {
        mpfr_neg(n, B, MPFR_RNDN);
        mpfr_sub(n, n, s, MPFR_RNDN);  // -b - sqrt
    } else {
        mpfr_neg(n, B, MPFR_RNDN);
        mpfr_add(n, n, s, MPFR_RNDN);  // -b + sqrt
    }
    mpfr_div(big, n, twoA, MPFR_RNDN);
    mpfr_mul_ui(small, C, 2, MPFR_RNDN);
    mpfr_div(small, small, n, MPFR_RNDN);
    if (mpfr_sgn(B.get()) > 0) return {Nearest(big), Nearest(small)};
    return {Nearest(small), Nearest(big)};
}

// The discriminant in the documented order: b*b; a*c; (a*c)*4; b*b - (a*c)*4.
Extended DocumentedDelta(Extended a, Extended b, Extended c) {
    return RefSub(RefMul(b, b), RefMul(RefMul(a, c), 4));
}

// |got - want| in units of the last place of want (the subnormal spacing
// below the normal range).
double UlpDistance(Extended got, Extended want) {
    const Extended ulp = solver::fabs(want) >= std::numeric_limits<Extended>::min()
                             ? solver::ldexp(1.0L, solver::ilogb(want) - 63)
                             : solver::ldexp(1.0L, -16445);
    return static_cast<double>(solver::fabs(got - want) / ulp);
}

struct RootCase {
    const char* why;
    std::string a, b, c;
};

void PrintTo(const RootCase& c, std::ostream* os) {
    *os << c.why << " (" << c.a << ", " << c.b << ", " << c.c << ")";
}

void ExpectAccurateRoots(const RootCase& rc) {
    RecordingSink sink;
    solver::SolveCommand(rc.a, rc.b, rc.c, sink);
    const Extended a = solver::ParseNumber(rc.a);
    const Extended b = solver::ParseNumber(rc.b);
    const Extended c = solver::ParseNumber(rc.c);
    const solver::SolveValues& v = solver::Values();
    ASSERT_TRUE(SameBits(v.delta, DocumentedDelta(a, b, c)));
    ASSERT_GT(v.delta, 0) << "not a two-root case";
    ASSERT_EQ(sink.area.size(), 6u);
    const Roots exact = ExactRoots(a, b, c);
    EXPECT_EQ(sink.area[3], "sol1 = " + solver::FormatNumber(exact.sol1));
    EXPECT_EQ(sink.area[5], "sol2 = " + solver::FormatNumber(exact.sol2));
    // A few roundings separate the computed roots from the exact ones:
    // the discriminant, its root, the numerator and the quotient.
    EXPECT_LE(UlpDistance(v.sol1, exact.sol1), 3.0) << static_cast<double>(v.sol1);
    EXPECT_LE(UlpDistance(v.sol2, exact.sol2), 3.0) << static_cast<double>(v.sol2);
}

const RootCase kRootCases[] = {
    {"small root of x^2 - 1E10 x + 1 cancels in -b + sqrt", "1", "-1E10", "1"},
    {"the same with b > 0", "1", "1E10", "1"},
    {"a milder cancellation", "1", "-1E6", "1"},
    {"a huge b and a tiny c", "1", "1E2000", "1E-10"},
    {"a < 0: sol1 is the larger root", "-1", "1E10", "1"},
    {"a < 0 and b < 0", "-1", "-1E10", "1"},
    {"a tiny a: one root near -1E30", "1E-30", "1", "1"},
    {"a tiny a with b < 0", "1E-30", "-1", "1"},
    {"c subnormal: the small root underflows", "1", "1", "1E-4940"},
    {"c tiny but normal", "1", "-1", "1E-4000"},
    {"c < 0: roots of both signs", "1", "3", "-1E-20"},
    {"b = 0: symmetric roots", "3", "0", "-7"},
    {"b = 0 and a < 0", "-3", "0", "7"},
    {"an irrational pair", "1", "1", "-1"},
    {"fractions", "0,1", "0,7", "0,3"},
    {"every sign negative but c", "-2,5", "-1E-5", "1E-12"},
    {"the roots near the top of the range", "1E-4000", "1", "-1E-4000"},
};

class RootAccuracy : public ::testing::TestWithParam<RootCase> {};

TEST_P(RootAccuracy, PrintedRootsAreTheNearestToTheExactRoots) { ExpectAccurateRoots(GetParam()); }

INSTANTIATE_TEST_SUITE_P(HardCases, RootAccuracy, ::testing::ValuesIn(kRootCases));

// Random equations whose discriminant is positive and not itself the result
// of a cancellation (b*b at least twice |4ac|, or a*c < 0).
TEST(RootAccuracyRandom, RandomEquations) {
    std::mt19937_64 rng(99);
    auto randomText = [&] {
        const double mant = 1.0 + static_cast<double>(rng() % 9000000) / 1000000.0;
        const int ex = static_cast<int>(rng() % 61) - 30;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s%.6fE%d", rng() & 1 ? "-" : "", mant, ex);
        std::string s = buf;
        for (char& ch : s)
            if (ch == '.') ch = ',';
        return s;
    };
    int tried = 0;
    while (tried < 300) {
        const RootCase rc{"random", randomText(), randomText(), randomText()};
        const Extended a = solver::ParseNumber(rc.a), b = solver::ParseNumber(rc.b),
                       c = solver::ParseNumber(rc.c);
        const Extended ac4 = 4 * a * c;
        if (!(ac4 < 0 || b * b >= 2 * ac4)) continue;
        ++tried;
        SCOPED_TRACE(rc.a + ", " + rc.b + ", " + rc.c);
        ExpectAccurateRoots(rc);
        if (HasFatalFailure()) return;
    }
}

// The double root -b / (a*2), rounded once.
TEST(RootAccuracyDouble, DoubleRootIsTheRoundedQuotient) {
    const RootCase cases[] = {
        {"integers", "2", "-8", "8"},
        {"a fraction", "1", "0,5", "0,0625"},
        {"a < 0", "-3", "3", "-0,75"},
        {"a divisor that is not a power of two", "3", "6", "3"},
    };
    for (const RootCase& rc : cases) {
        RecordingSink sink;
        solver::SolveCommand(rc.a, rc.b, rc.c, sink);
        const Extended a = solver::ParseNumber(rc.a), b = solver::ParseNumber(rc.b);
        ASSERT_EQ(solver::Values().delta, 0) << rc.why;
        const Extended expected = RefDiv(-b, RefMul(a, 2));
        EXPECT_EQ(solver::Values().sol, expected) << rc.why;
        EXPECT_EQ(sink.area.back(), " sol = " + solver::FormatNumber(expected)) << rc.why;
    }
}

}  // namespace
