// The vertex ordinate: the extended real nearest to (4ac − b²)/4a for the
// parsed coefficients, checked against MPFR with the discriminant exact.
#include "solver/vertex.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

#include "hard_roots_table.h"
#include "support.h"

namespace {

using solver::Extended;
using namespace solver_test;

// (4ac − b²)/4a rounded once to the extended format: b² and 4ac exact in
// 128 bits, their difference exact in as many bits as their scales need.
Extended Reference(Extended a, Extended b, Extended c) {
    // Two 64-bit significands multiply into at most 128 bits, so the 256-bit products are exact.
    // The bits of b² and 4ac lie between about 2^-32890 and 2^32770, a span that 70000 bits cover,
    // so the subtraction is exact as well. Multiplying by 4 only moves the exponent. That leaves
    // the division as the one step that rounds.
    Mp ma(a, 64), mb(b, 64), mc(c, 64);
    Mp bb(256), ac4(256), d(70000), fourA(66);
    mpfr_mul(bb, mb, mb, MPFR_RNDN);
    mpfr_mul(ac4, ma, mc, MPFR_RNDN);
    mpfr_mul_2ui(ac4, ac4, 2, MPFR_RNDN);
    mpfr_sub(d, ac4, bb, MPFR_RNDN);
    mpfr_mul_2ui(fourA, ma, 2, MPFR_RNDN);
    return RoundToExtended([&](mpfr_ptr r) { return mpfr_div(r, d, fourA, MPFR_RNDN); });
}

struct Case {
    const char* why;
    const char *a, *b, *c;
    const char* text;  // FormatNumber of the ordinate with ",", or nullptr
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.why << " (" << c.a << ", " << c.b << ", " << c.c << ")";
}

// The first row can be checked by hand: (4*1*2 - 9)/4 = -0,25. With 1E4000, 1E-4000, 1E4000 the
// product 4ac is 4E8000, far beyond the extended range, while the ordinate is just 1E4000, so the
// intermediate values cannot be held as plain extended reals.
const Case kCases[] = {
    {"an ordinary parabola", "1", "-3", "2", "-0,25"},
    {"b² underflows in the rounded Δ", "1E-2470", "3E-2475", "2E-2480", "-2,5E-2481"},
    {"Δ cancels: roots 1E-9 apart", "1", "-2,000000001", "1,000000001", nullptr},
    {"Δ cancels with roots near 1E4930", "1E-4930", "-2,000000001", "1,000000001E4930", nullptr},
    {"roots near 1E4900", "1E-4900", "-2,1", "1,1E4900", nullptr},
    {"b² far above 4ac: 4ac only rounds", "1", "1E2000", "1", nullptr},
    {"4ac far above b²", "1E4000", "1E-4000", "1E4000", "1E4000"},
    {"a negative c and a negative a", "-3", "7", "-5", nullptr},
    {"beyond the largest finite value", "1E-4930", "1E4900", "0", nullptr},
    {"an ordinate among the subnormals", "1E4000", "2E-473", "3E-4940", nullptr},
    {"an ordinate far below the smallest subnormal", "1E4900", "1E-500", "0", nullptr},
    {"b = 0: the ordinate is c", "2", "0", "-7,5", "-7,5"},
};

class VertexOrdinate : public ::testing::TestWithParam<Case> {};

TEST_P(VertexOrdinate, IsTheNearestExtendedRealToTheExactValue) {
    SeparatorGuard separator(',');
    const Case& c = GetParam();
    const Extended a = solver::ParseNumber(c.a), b = solver::ParseNumber(c.b),
                   cc = solver::ParseNumber(c.c);
    const Extended k = solver::VertexOrdinate(a, b, cc);
    const Extended expected = Reference(a, b, cc);
    // Comparing the fields instead of using == also tells -0 from 0.
    EXPECT_EQ(SignExponentOf(k), SignExponentOf(expected));
    EXPECT_EQ(SignificandOf(k), SignificandOf(expected));
    if (c.text) {
        EXPECT_EQ(solver::FormatNumber(k), c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VertexOrdinate, ::testing::ValuesIn(kCases));

TEST(VertexOrdinateOf, EveryHardRootsRowAndRandomCoefficientsAcrossTheRange) {
    SeparatorGuard separator(',');
    for (const HardCase& h : kHardCases) {
        const Extended a = solver::ParseNumber(h.a), b = solver::ParseNumber(h.b),
                       c = solver::ParseNumber(h.c);
        const Extended k = solver::VertexOrdinate(a, b, c), expected = Reference(a, b, c);
        // A NaN is not equal to itself, so a pair of NaNs needs its own test. Here == lets -0
        // match 0, unlike the field comparisons further down.
        EXPECT_TRUE(k == expected || (solver::isnan(k) && solver::isnan(expected)))
            << h.why << ": " << solver::FormatNumber(k) << " vs " << solver::FormatNumber(expected);
    }
    // Significands and exponents at random, near-cancelling ones included.
    std::mt19937_64 random(21);
    std::uniform_int_distribution<int> exponent(-8000, 8000);
    for (int i = 0; i < 3000; ++i) {
        // random() | 1 cannot be 0, so the result is nonzero, below 2^e in magnitude and of random
        // sign. It also supplies a relative error: 1 + any(-40) is within 2^-40 of 1, which makes
        // 4ac agree with b² in about 40 leading bits.
        auto any = [&](int e) {
            return solver::ldexp(Extended(random() | 1) / 0x1p64L, e) * (random() & 1 ? -1 : 1);
        };
        // Halving keeps the exponents within ±4000, so b²/4a stays below about 2^12000, well
        // inside the format's limit of 2^16384.
        const int eb = exponent(random) / 2;
        const Extended a = any(exponent(random) / 2), b = any(eb);
        // c near b²/4a half the time, so that Δ cancels.
        const Extended c = i % 2 ? any(exponent(random) / 2) : b / a * (b / 4) * (1 + any(-40));
        if (!(a != 0) || !solver::isfinite(c)) continue;
        const Extended k = solver::VertexOrdinate(a, b, c), expected = Reference(a, b, c);
        ASSERT_EQ(SignificandOf(k), SignificandOf(expected))
            << double(a) << " " << double(b) << " " << double(c);
        ASSERT_EQ(SignExponentOf(k), SignExponentOf(expected));
    }
}

}  // namespace
