// Correctly rounded roots: every printed root is FormatNumber of the
// extended real nearest to the exact root of the parsed equation, also where
// b² and 4ac nearly cancel; where they do not, the lines are the ones the
// square root of the rounded Δ always gave.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "exact_roots.h"
#include "hard_roots_table.h"
#include "solver/decimal_rounding.h"
#include "solver/exact_root.h"
#include "solver/extended_keys.h"
#include "solver/failures.h"
#include "solver/two_roots.h"

namespace solver_test {
void PrintTo(const HardCase& h, std::ostream* os) {
    *os << h.source << ": " << h.why << " (" << h.a << ", " << h.b << ", " << h.c << ")";
}
}  // namespace solver_test

namespace {

using solver::Extended;
using namespace solver_test;

std::string CorrectText(mpfr_srcptr exact) { return solver::FormatNumber(Nearest(exact)); }

class HardRoots : public ::testing::TestWithParam<HardCase> {};

TEST_P(HardRoots, PrintTheTextOfTheNearestExtendedReal) {
    const HardCase& h = GetParam();
    RecordingSink sink;
    solver::SolveCommand(h.a, h.b, h.c, sink);
    const Extended a = solver::ParseNumber(h.a), b = solver::ParseNumber(h.b),
                   c = solver::ParseNumber(h.c);
    const solver::SolveValues& v = solver::Values();
    // Δ and its line are the rounded ones, as always.
    ASSERT_TRUE(SameBits(v.delta, RefSub(RefMul(b, b), RefMul(RefMul(a, c), 4))));
    ASSERT_EQ(sink.area.size(), 6u) << "not a two-root case";
    EXPECT_EQ(sink.area[0], "La valeur de Delta est : " + solver::FormatNumber(v.delta));
    EXPECT_EQ(sink.area[3], "sol1 = " + solver::FormatNumber(NearestToDecimal(h.sol1)));
    EXPECT_EQ(sink.area[5], "sol2 = " + solver::FormatNumber(NearestToDecimal(h.sol2)));
    // The stored roots print as the lines do.
    EXPECT_EQ(sink.area[3], "sol1 = " + solver::FormatNumber(v.sol1));
    EXPECT_EQ(sink.area[5], "sol2 = " + solver::FormatNumber(v.sol2));
    EXPECT_TRUE(ArithmeticIsNormal());
}

INSTANTIATE_TEST_SUITE_P(Table, HardRoots, ::testing::ValuesIn(kHardCases));

// The checked-in roots are those of the parsed coefficients.
TEST(HardRootsTable, HoldsTheExactRoots) {
    for (const HardCase& h : kHardCases) {
        Mp s1(kExactPrecision), s2(kExactPrecision);
        ASSERT_TRUE(ExactRootsOf(solver::ParseNumber(h.a), solver::ParseNumber(h.b),
                                 solver::ParseNumber(h.c), s1, s2))
            << h.why;
        EXPECT_EQ(FortyDigits(s1), h.sol1) << h.source << ": " << h.why;
        EXPECT_EQ(FortyDigits(s2), h.sol2) << h.source << ": " << h.why;
    }
}

// A decimal text with `digits` significant digits of an MPFR value, with ",".
std::string Text(mpfr_srcptr x, int digits) {
    char buffer[96];
    mpfr_snprintf(buffer, sizeof buffer, "%.*Re", digits - 1, x);
    std::string s = buffer;
    for (char& ch : s)
        if (ch == '.') ch = ',';
    return s;
}

// Random equations with roots x0 and x0·(1 + ε), ε = 10^-1 … 10^-18, over a
// wide range of scales, their coefficients written with 21 digits. Whatever
// the texts round to, the printed roots must be the correctly rounded roots
// of the parsed equation, whenever the rounded Δ has the sign of the exact one.
TEST(NearDoubleRoots, MatchMpfrOnRandomEquations) {
    std::mt19937_64 rng(20261223);
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    int checked = 0, tries = 0;
    while (checked < 3000) {
        ASSERT_LT(++tries, 20000) << "too few two-root equations";
        Mp a(200), x0(200), eps(200), x1(200), b(200), c(200), t(200);
        mpfr_set_d(a, unit(rng) * (rng() & 1 ? -1 : 1), MPFR_RNDN);
        mpfr_mul_2si(a, a, static_cast<long>(rng() % 400) - 200, MPFR_RNDN);
        mpfr_set_d(x0, unit(rng) * (rng() & 1 ? -1 : 1), MPFR_RNDN);
        mpfr_mul_2si(x0, x0, static_cast<long>(rng() % 400) - 200, MPFR_RNDN);
        mpfr_set_d(eps, unit(rng), MPFR_RNDN);
        mpfr_div_ui(eps, eps, 10, MPFR_RNDN);
        for (unsigned k = 1 + static_cast<unsigned>(rng() % 18); k > 0; --k)
            mpfr_div_ui(eps, eps, 10, MPFR_RNDN);
        mpfr_add_ui(x1, eps, 1, MPFR_RNDN);
        mpfr_mul(x1, x1, x0, MPFR_RNDN);  // x0·(1 + ε)
        mpfr_add(b, x0, x1, MPFR_RNDN);
        mpfr_mul(b, b, a, MPFR_RNDN);
        mpfr_neg(b, b, MPFR_RNDN);  // −a(x0 + x1)
        mpfr_mul(c, x0, x1, MPFR_RNDN);
        mpfr_mul(c, c, a, MPFR_RNDN);  // a·x0·x1
        const std::string ta = Text(a, 21), tb = Text(b, 21), tc = Text(c, 21);
        const Extended pa = solver::ParseNumber(ta), pb = solver::ParseNumber(tb),
                       pc = solver::ParseNumber(tc);
        Extended old1, old2;
        if (!PreviousRoots(pa, pb, pc, old1, old2) || ExactDiscriminantSign(pa, pb, pc) <= 0)
            continue;
        ++checked;
        RecordingSink sink;
        solver::SolveCommand(ta, tb, tc, sink);
        Mp s1(kExactPrecision), s2(kExactPrecision);
        ASSERT_TRUE(ExactRootsOf(pa, pb, pc, s1, s2));
        ASSERT_EQ(sink.area.size(), 6u);
        ASSERT_EQ(sink.area[3], "sol1 = " + CorrectText(s1)) << ta << "; " << tb << "; " << tc;
        ASSERT_EQ(sink.area[5], "sol2 = " + CorrectText(s2)) << ta << "; " << tb << "; " << tc;
    }
}

// Roots 4 to 40 units in the last place from a rounding boundary of their
// 15-digit text, where Δ cancels mildly (roots in a ratio of about 1.5,
// whose √Δ errs by a few units). The formula's own root lands on the wrong
// side of the boundary now and then; its text is printed only when every
// extended real it cannot be told from shares it, so a margin narrower than
// the true error prints some of these wrongly. The roots start with 8 or 9,
// where a unit in the last place is largest next to the 15th digit.
TEST(TieRoots, PrintTheCorrectlyRoundedTextWhereTheComputedRootMissesIt) {
    std::mt19937_64 rng(20261225);
    int checked = 0, missed = 0;
    for (int i = 0; i < 4000; ++i) {
        // x0 = d.dddddddddddddd5 · 10^e, moved by 4 to 40 units in the last place.
        char digits[64];
        std::snprintf(digits, sizeof digits, "%u.%014llu5e%d", 8 + static_cast<unsigned>(rng() % 2),
                      static_cast<unsigned long long>(rng() % 100000000000000ull),
                      static_cast<int>(rng() % 41) - 20);
        const int offset = (4 + static_cast<int>(rng() % 37)) * (rng() & 1 ? 1 : -1);
        const Extended x0 = solver::FromKey(solver::Key(NearestToDecimal(digits)) + offset);
        Mp a(200), r0(200), r1(200), b(200), c(200);
        mpfr_set_d(a, 1.0 + static_cast<double>(rng() % 1000) / 7.0, MPFR_RNDN);
        SetMp(r0, x0);
        mpfr_mul_d(r1, r0, 1.42 + static_cast<double>(rng() % 20) / 100.0, MPFR_RNDN);
        mpfr_add(b, r0, r1, MPFR_RNDN);
        mpfr_mul(b, b, a, MPFR_RNDN);
        mpfr_neg(b, b, MPFR_RNDN);
        mpfr_mul(c, r0, r1, MPFR_RNDN);
        mpfr_mul(c, c, a, MPFR_RNDN);
        const std::string ta = Text(a, 21), tb = Text(b, 21), tc = Text(c, 21);
        const Extended pa = solver::ParseNumber(ta), pb = solver::ParseNumber(tb),
                       pc = solver::ParseNumber(tc);
        Extended old1, old2;
        if (!PreviousRoots(pa, pb, pc, old1, old2)) continue;
        ++checked;
        RecordingSink sink;
        solver::SolveCommand(ta, tb, tc, sink);
        Mp s1(kExactPrecision), s2(kExactPrecision);
        ASSERT_TRUE(ExactRootsOf(pa, pb, pc, s1, s2));
        const std::string correct1 = CorrectText(s1), correct2 = CorrectText(s2);
        missed +=
            (solver::FormatNumber(old1) != correct1) + (solver::FormatNumber(old2) != correct2);
        ASSERT_EQ(sink.area.size(), 6u);
        ASSERT_EQ(sink.area[3], "sol1 = " + correct1) << ta << "; " << tb << "; " << tc;
        ASSERT_EQ(sink.area[5], "sol2 = " + correct2) << ta << "; " << tb << "; " << tc;
    }
    EXPECT_EQ(checked, 4000);
    EXPECT_GT(missed, 20) << "the formula's own roots must miss the boundary now and then";
}

// Every error bound holds: each computed root lies within its bound of the
// exact root of the parsed equation, and a root said to be exact is. Over
// small integers (exact throughout), decimals, roots in a ratio 1.4 to 3 (Δ
// cancels mildly), near-double roots (the compensated discriminant) and
// coefficients near 10^±2000.
TEST(RootBounds, HoldForEveryKindOfEquation) {
    std::mt19937_64 rng(19);
    const auto integer = [&](int range) {
        return static_cast<int>(rng() % (2 * range + 1)) - range;
    };
    int bounded[5] = {}, exact = 0;
    for (int i = 0; i < 10000; ++i) {
        const int family = i % 5;
        std::string ta, tb, tc;
        char buf[3][64];
        if (family == 0 || family == 1) {
            for (auto& b : buf)
                std::snprintf(b, sizeof b, family == 0 ? "%d" : "%d,%02u", integer(20),
                              static_cast<unsigned>(rng() % 100));
        } else if (family == 4) {
            for (int k = 0; k < 3; ++k)
                std::snprintf(buf[k], sizeof buf[k], "%d,%06uE%d", integer(9),
                              static_cast<unsigned>(rng() % 1000000),
                              k == 1 ? integer(20) : (k == 0 ? -1 : 1) * 2000 + integer(20));
        } else {
            Mp a(200), r0(200), r1(200), t(200), b(200), c(200);
            mpfr_set_d(a, 1.0 + static_cast<double>(rng() % 1000) / 7.0, MPFR_RNDN);
            mpfr_set_d(r0, static_cast<double>(integer(1000000)) / 997.0 + 0.5, MPFR_RNDN);
            if (family == 2) {
                mpfr_set_d(t, 1.4 + static_cast<double>(rng() % 160) / 100.0, MPFR_RNDN);
            } else {
                mpfr_set_d(t, 1.0 + static_cast<double>(rng() % 9), MPFR_RNDN);
                for (unsigned k = 3 + static_cast<unsigned>(rng() % 10); k > 0; --k)
                    mpfr_div_ui(t, t, 10, MPFR_RNDN);
                mpfr_add_ui(t, t, 1, MPFR_RNDN);
            }
            mpfr_mul(r1, r0, t, MPFR_RNDN);
            mpfr_add(b, r0, r1, MPFR_RNDN);
            mpfr_mul(b, b, a, MPFR_RNDN);
            mpfr_neg(b, b, MPFR_RNDN);
            mpfr_mul(c, r0, r1, MPFR_RNDN);
            mpfr_mul(c, c, a, MPFR_RNDN);
            std::snprintf(buf[0], sizeof buf[0], "%s", Text(a, 21).c_str());
            std::snprintf(buf[1], sizeof buf[1], "%s", Text(b, 21).c_str());
            std::snprintf(buf[2], sizeof buf[2], "%s", Text(c, 21).c_str());
        }
        ta = buf[0], tb = buf[1], tc = buf[2];
        solver::DiscriminantSteps s;
        s.a = solver::ParseNumber(ta), s.b = solver::ParseNumber(tb), s.c = solver::ParseNumber(tc);
        s.bb = s.b * s.b, s.ac = s.a * s.c, s.ac4 = s.ac * 4, s.delta = s.bb - s.ac4;
        if (s.a == 0 || !(s.delta > 0) || !solver::isfinite(s.delta)) continue;
        solver::BoundedRoots roots;
        try {
            roots = solver::EstimateTwoRoots(s);
        } catch (const solver::EOverflow&) {
            continue;
        }
        Mp s1(kExactPrecision), s2(kExactPrecision);
        ASSERT_TRUE(ExactRootsOf(s.a, s.b, s.c, s1, s2));
        const std::pair<solver::BoundedRoot, mpfr_ptr> pairs[] = {{roots.sol1, s1},
                                                                  {roots.sol2, s2}};
        for (const auto& [root, exactRoot] : pairs) {
            if (root.bound < 0) continue;
            SCOPED_TRACE(ta + "; " + tb + "; " + tc);
            Mp error(kExactPrecision);
            SetMp(error, root.value);
            mpfr_sub(error, error, exactRoot, MPFR_RNDN);
            if (root.bound == 0) {
                ++exact;
                EXPECT_EQ(mpfr_sgn(error.get()), 0) << "a root said exact";
                continue;
            }
            ++bounded[family];
            if (mpfr_sgn(exactRoot) != 0) mpfr_div(error, error, exactRoot, MPFR_RNDN);
            mpfr_abs(error, error, MPFR_RNDN);
            EXPECT_LE(mpfr_cmp(error, Mp(root.bound, 64)), 0)
                << "relative error " << mpfr_get_d(error, MPFR_RNDN) << " over the bound "
                << static_cast<double>(root.bound);
        }
    }
    EXPECT_GT(exact, 200);
    for (int count : bounded) EXPECT_GT(count, 500);
}

// Equations whose rounded Δ does not cancel (3Δ ≥ b² + |4ac|) keep the roots
// of √Δ bit for bit and print the same six lines, except where that text was
// not the correctly rounded one; then the correctly rounded text is printed.
TEST(HarmlessDiscriminant, GivesTheLinesOfTheRoundedDelta) {
    std::mt19937_64 rng(7);
    auto randomText = [&] {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s%u,%06uE%d", rng() & 1 ? "-" : "",
                      1 + static_cast<unsigned>(rng() % 9), static_cast<unsigned>(rng() % 1000000),
                      static_cast<int>(rng() % 81) - 40);
        return std::string(buf);
    };
    int checked = 0;
    while (checked < 2000) {
        const std::string ta = randomText(), tb = rng() % 8 == 0 ? "0" : randomText(),
                          tc = rng() % 8 == 0 ? "0" : randomText();
        const Extended a = solver::ParseNumber(ta), b = solver::ParseNumber(tb),
                       c = solver::ParseNumber(tc);
        Extended old1, old2;
        if (!PreviousRoots(a, b, c, old1, old2)) continue;
        const Extended bb = b * b, ac4 = (a * c) * 4, delta = bb - ac4;
        if (3 * delta < bb + solver::fabs(ac4)) continue;
        ++checked;
        SCOPED_TRACE(ta + "; " + tb + "; " + tc);
        RecordingSink sink;
        solver::SolveCommand(ta, tb, tc, sink);
        Mp s1(kExactPrecision), s2(kExactPrecision);
        ASSERT_TRUE(ExactRootsOf(a, b, c, s1, s2));
        const std::string oldTexts[2] = {solver::FormatNumber(old1), solver::FormatNumber(old2)};
        const std::string correct[2] = {CorrectText(s1), CorrectText(s2)};
        const Extended oldValues[2] = {old1, old2};
        const Extended stored[2] = {solver::Values().sol1, solver::Values().sol2};
        const char* prefixes[2] = {"sol1 = ", "sol2 = "};
        ASSERT_EQ(sink.area.size(), 6u);
        EXPECT_EQ(sink.area[0], "La valeur de Delta est : " + solver::FormatNumber(delta));
        EXPECT_EQ(sink.area[1], "------------------------------");
        EXPECT_EQ(sink.area[2], "Le syst\xE8me admet 2 solutions:");
        EXPECT_EQ(sink.area[4], "et :");
        for (int i = 0; i < 2; ++i) {
            if (oldTexts[i] == correct[i]) {
                EXPECT_EQ(sink.area[3 + 2 * i], prefixes[i] + oldTexts[i]);
                EXPECT_TRUE(SameBits(stored[i], oldValues[i]));
            } else {
                EXPECT_EQ(sink.area[3 + 2 * i], prefixes[i] + correct[i]);
            }
        }
    }
}

// The exact decision alone: found from any starting point, on both sides of
// the vertex, for both signs of a, in the subnormal range and near overflow.
struct NearestCase {
    const char* why;
    const char* a;
    const char* b;
    const char* c;
    Extended start;
};

void PrintTo(const NearestCase& n, std::ostream* os) { *os << n.why; }

const NearestCase kNearestCases[] = {
    {"integer roots from a far start", "1", "-3", "2", 1e300L},
    {"integer roots from 0", "1", "-3", "2", 0},
    {"a < 0", "-1", "3", "-2", -5},
    {"roots a few units of the last place apart", "7540113804746346429", "-9320093220751060618",
     "2880067194370816120", 0.5L},
    {"a double root", "1", "-2", "1", 3},
    {"a subnormal root", "1", "1", "1E-4940", 0},
    {"a root near the largest value", "1E-4930", "-1,1E2", "1E2", 1},
    {"b = 0", "3", "0", "-7", -1},
    {"c = 0: a zero root", "4", "7", "0", 1},
};

class NearestRootSearch : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NearestRootSearch, FindsTheExtendedRealNearestToEachRoot) {
    const NearestCase& n = GetParam();
    const Extended a = solver::ParseNumber(n.a), b = solver::ParseNumber(n.b),
                   c = solver::ParseNumber(n.c);
    Mp s1(kExactPrecision), s2(kExactPrecision);
    ASSERT_TRUE(ExactRootsOf(a, b, c, s1, s2));
    EXPECT_TRUE(
        SameBits(solver::NearestRoot(solver::RootChoice::First, a, b, c, n.start), Nearest(s1)) ||
        (Nearest(s1) == 0 &&
         solver::NearestRoot(solver::RootChoice::First, a, b, c, n.start) == 0));
    EXPECT_TRUE(
        SameBits(solver::NearestRoot(solver::RootChoice::Second, a, b, c, n.start), Nearest(s2)) ||
        (Nearest(s2) == 0 &&
         solver::NearestRoot(solver::RootChoice::Second, a, b, c, n.start) == 0));
    EXPECT_TRUE(ArithmeticIsNormal());
}

INSTANTIATE_TEST_SUITE_P(Cases, NearestRootSearch, ::testing::ValuesIn(kNearestCases));

// The certified texts rest on FormatNumber being monotone within a binade:
// around random 15-digit rounding boundaries (a 16th digit of 5), the texts
// of consecutive extended reals never go down.
TEST(FormatNumberOrder, IsMonotoneWithinABinadeAtRoundingBoundaries) {
    std::mt19937_64 rng(11);
    for (int i = 0; i < 3000; ++i) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%u.%014llu5e%d", 1 + static_cast<unsigned>(rng() % 9),
                      static_cast<unsigned long long>(rng() % 100000000000000ull),
                      static_cast<int>(rng() % 9800) - 4900);
        const Extended boundary = NearestToDecimal(buf);
        const solver::ExtendedKey key = solver::Key(boundary);
        Mp previous(kExactPrecision), current(kExactPrecision);
        bool havePrevious = false;
        for (int step = -6; step <= 6; ++step) {
            const Extended x = solver::FromKey(key + step);
            if (solver::PartsOf(x).exponentField != solver::PartsOf(boundary).exponentField)
                continue;
            std::string text = solver::FormatNumber(x);
            for (char& ch : text)
                if (ch == ',') ch = '.';
            mpfr_set_str(current, text.c_str(), 10, MPFR_RNDN);
            if (havePrevious) {
                ASSERT_LE(mpfr_cmp(previous, current), 0) << buf << " step " << step;
            }
            mpfr_set(previous, current, MPFR_RNDN);
            havePrevious = true;
        }
    }
}

}  // namespace

// The quick test behind most certified texts: whenever it says that every
// extended real within K units in the last place (in the binade) has x's
// text, they do. Around rounding boundaries of the 15th digit and around
// powers of ten, where the decimal exponent changes.
TEST(FormatNumberSettled, HoldsForEveryNeighbourItVouchesFor) {
    std::mt19937_64 rng(5);
    int vouched = 0;
    for (int i = 0; i < 4000; ++i) {
        char buf[64];
        const int exponent = static_cast<int>(rng() % 9800) - 4900;
        if (i % 2 == 0)
            std::snprintf(buf, sizeof buf, "%u.%014llu5e%d", 1 + static_cast<unsigned>(rng() % 9),
                          static_cast<unsigned long long>(rng() % 100000000000000ull), exponent);
        else
            std::snprintf(buf, sizeof buf, "1e%d", exponent);
        const unsigned offset = static_cast<unsigned>(rng() % 400);
        const std::uint64_t units = 1 + rng() % 64;
        const solver::ExtendedKey key =
            solver::Key(NearestToDecimal(buf)) + static_cast<int>(offset) - 200;
        const Extended x = solver::FromKey(key);
        bool settled = false;
        const std::string text = solver::FormatNumberSettled(x, units, settled);
        ASSERT_EQ(text, solver::FormatNumber(x));
        if (!settled) continue;
        ++vouched;
        for (std::int64_t j = -static_cast<std::int64_t>(units);
             j <= static_cast<std::int64_t>(units); ++j) {
            const Extended y = solver::FromKey(key + j);
            if (solver::PartsOf(y).exponentField != solver::PartsOf(x).exponentField) continue;
            ASSERT_EQ(solver::FormatNumber(y), text)
                << buf << " offset " << offset << " step " << j;
        }
    }
    EXPECT_GT(vouched, 1000);
}
