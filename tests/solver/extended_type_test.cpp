// The extended type as every build has it (the x87's long double or the
// software type): its bit image, the long double literals the program and
// its tests write, and the exact <cmath> functions, against MPFR.
#include <gtest/gtest.h>

#include <string>

#include "extended_operands.h"
#include "solver/extended_keys.h"
#include "solver/extended_math.h"
#include "support.h"

namespace {

using solver::Extended;
using namespace solver_test;

TEST(ExtendedBits, ImageIsSignificandThenSignAndExponent) {
    const solver::ExtendedBits one{0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
    const solver::ExtendedBits minusTwo{0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0};
    const solver::ExtendedBits third{0xAB, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xFD, 0x3F};
    EXPECT_EQ(solver::ToBits(1), one);
    EXPECT_EQ(solver::ToBits(-2), minusTwo);
    EXPECT_EQ(solver::ToBits(Extended(1) / 3), third);
    EXPECT_TRUE(SameBits(solver::FromBits(third), Extended(1) / 3));
}

struct Literal {
    const char* text;
    Extended value;  // as the compiler reads it
};

// The literals of the curve and of the tests: each must be the extended
// real nearest to its decimal value, wherever long double is wider.
const Literal kLiterals[] = {
    {"0.8", 0.8L},
    {"0.1", 0.1L},
    {"1E-15", 1E-15L},
    {"1E-12", 1E-12L},
    {"1E4900", 1E4900L},
    {"1E-4900", 1E-4900L},
    {"1e-4940", 1e-4940L},  // a subnormal
    {"2.5", 2.5L},
    {"1E18", 1E18L},
    {"0.333333333333333333333333", 0.333333333333333333333333L},
};

TEST(ExtendedLiterals, AreTheNearestExtendedReals) {
    for (const Literal& l : kLiterals) {
        Mp exact(400);
        mpfr_set_str(exact, l.text, 10, MPFR_RNDN);
        EXPECT_TRUE(SameBits(l.value, Nearest(exact))) << l.text;
    }
}

// floor, ceil, trunc, round, rint and nextafter against MPFR on seeded
// finite operands, and ldexp by small powers.
TEST(ExtendedExactFunctions, MatchMpfr) {
    ExtendedOperands operands(7);
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        Extended x = operands.Next();
        // Finite values in the format's own encodings (no pseudo-denormals).
        if (!solver::isfinite(x) || ((SignExponentOf(x) & 0x7FFF) == 0 && SignificandOf(x) >> 63))
            continue;
        // Mostly values with a fraction near the integers.
        if (i % 2 && x != 0) x = solver::ldexp(x, -solver::ilogb(x) + int(operands.Below(70)));
        Mp mx(x, 64);
        auto ref = [&](int (*f)(mpfr_ptr, mpfr_srcptr)) {
            return RoundToExtended([&](mpfr_ptr r) { return f(r, mx); });
        };
        const std::string where =
            std::to_string(SignExponentOf(x)) + ":" + std::to_string(SignificandOf(x));
        EXPECT_TRUE(SameBits(solver::floor(x), ref(mpfr_floor))) << where;
        EXPECT_TRUE(SameBits(solver::ceil(x), ref(mpfr_ceil))) << where;
        EXPECT_TRUE(SameBits(solver::trunc(x), ref(mpfr_trunc))) << where;
        EXPECT_TRUE(SameBits(solver::round(x), ref(mpfr_round))) << where;
        EXPECT_TRUE(SameBits(solver::rint(x), ref([](mpfr_ptr r, mpfr_srcptr v) {
                                 return mpfr_rint(r, v, MPFR_RNDN);
                             })))
            << where;
        // The next extended real up is the one of the next key (keys do not
        // tell -0, the step up from -denorm_min, from 0).
        const Extended up = solver::nextafter(x, std::numeric_limits<Extended>::infinity());
        const Extended next = solver::FromKey(solver::Key(x) + 1);
        EXPECT_TRUE(SameBits(up, next) || (up == 0 && next == 0)) << where;
        ++checked;
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(checked, 10000);
}

TEST(ExtendedCurveFunctions, ExactOnPowersOfTen) {
    for (int n = -4900; n <= 4900; n += 7) {
        const Extended p = solver::pow(10, n);
        EXPECT_TRUE(SameBits(p, solver::ScaleByPowerOfTen(1, n))) << n;
        EXPECT_EQ(solver::log10(p), n) << n;
    }
    EXPECT_EQ(solver::floor(solver::log10(Extended(999))), 2);
    EXPECT_EQ(solver::floor(solver::log10(Extended(1001))), 3);
    EXPECT_EQ(solver::hypot(3, 4), 5);
    const Extended root = solver::pow(Extended(0.25), Extended(0.5));
    EXPECT_LT(solver::fabs(root - Extended(0.5)), Extended(0x1p-60)) << "a real power";
}

}  // namespace
