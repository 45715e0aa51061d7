// ScaleByPowerOfTen: every factor of the three tables is the extended real
// nearest to its power of ten (MPFR, correctly rounded), the factors are
// applied in the documented order with one rounding each, and very negative
// powers give 0.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "support.h"

namespace {

using solver::Extended;
using solver::ScaleByPowerOfTen;
using namespace solver_test;

// The powers that pick exactly one table entry each: 10^0..10^31, 10^(32j),
// 10^(512m).
std::vector<int> SingleEntryPowers() {
    std::vector<int> n;
    for (int i = 0; i < 32; ++i) n.push_back(i);
    for (int j = 1; j <= 15; ++j) n.push_back(32 * j);
    for (int m = 1; m <= 9; ++m) n.push_back(512 * m);
    return n;
}

TEST(ScaleByPowerOfTen, EveryTableEntryIsTheNearestExtendedReal) {
    for (int n : SingleEntryPowers())
        EXPECT_TRUE(SameBits(ScaleByPowerOfTen(1, n), NearestPowerOfTen(static_cast<unsigned>(n))))
            << "10^" << n;
}

TEST(ScaleByPowerOfTen, NegativePowersDivideByTheSameEntry) {
    for (int n : SingleEntryPowers())
        EXPECT_TRUE(SameBits(ScaleByPowerOfTen(1, -n),
                             RefDiv(1, NearestPowerOfTen(static_cast<unsigned>(n)))))
            << "10^-" << n;
}

TEST(ScaleByPowerOfTen, ZeroReturnsTheValueUnchanged) {
    for (Extended x : std::initializer_list<Extended>{
             std::numeric_limits<Extended>::max(), -std::numeric_limits<Extended>::max(),
             std::numeric_limits<Extended>::min(), 1e-4940L, -0.0L, 0.1L})
        EXPECT_TRUE(SameBits(ScaleByPowerOfTen(x, 0), x));
}

TEST(ScaleByPowerOfTen, PowersAtOrBelowMinus5120GiveZero) {
    for (Extended x :
         std::initializer_list<Extended>{std::numeric_limits<Extended>::max(), 1.0L, 7.5L})
        for (std::int32_t n : {-5120, -5121, -100000, INT32_MIN})
            EXPECT_EQ(ScaleByPowerOfTen(x, n), 0.0L) << n;
    // One step above, the largest value still scales to about 1.19E-187.
    const Extended justAbove = ScaleByPowerOfTen(std::numeric_limits<Extended>::max(), -5119);
    EXPECT_TRUE(SameBits(justAbove, RefScale(std::numeric_limits<Extended>::max(), -5119)));
    EXPECT_GT(justAbove, 0.0L);
    EXPECT_TRUE(ArithmeticIsNormal());
}

// n = -400 = -(16 + 12*32): a division by 10^16, then by the entry for
// 10^384. For some values that differs from one correctly rounded division by
// 10^400, which shows the order is kept.
TEST(ScaleByPowerOfTen, MinusFourHundredDividesBy1E16ThenBy1E384) {
    Mp p400(512);
    mpfr_ui_pow_ui(p400, 10, 400, MPFR_RNDN);
    int differsFromCorrectRounding = 0;
    for (int i = 1; i <= 2000; ++i) {
        const Extended x = static_cast<Extended>(i) / 7;
        const Extended twoSteps = RefDiv(RefDiv(x, 1e16L), NearestPowerOfTen(384));
        ASSERT_TRUE(SameBits(ScaleByPowerOfTen(x, -400), twoSteps)) << i;
        Mp exact(x, 64), q(512);
        mpfr_div(q, exact, p400, MPFR_RNDN);
        if (twoSteps != Nearest(q)) ++differsFromCorrectRounding;
    }
    EXPECT_GT(differsFromCorrectRounding, 0);
}

// Random values and powers: the documented factor order, each step rounded
// once; a result beyond the range is an overflow failure (normal setting),
// one below it becomes subnormal or 0 silently.
TEST(ScaleByPowerOfTen, RandomScalingsFollowTheFactorOrder) {
    std::mt19937_64 rng(11);
    for (int i = 0; i < 5000; ++i) {
        const auto se = static_cast<std::uint16_t>(1 + rng() % 0x7FFE);
        const Extended x = FromBits(se, rng() | 0x8000000000000000ULL);
        const auto n = static_cast<std::int32_t>(rng() % 10239) - 5119;
        const Extended expected = RefScale(x, n);
        if (solver::isinf(expected)) {
            EXPECT_THROW((void)ScaleByPowerOfTen(x, n), solver::EOverflow) << n;
            ASSERT_TRUE(ArithmeticIsNormal());
        } else {
            ASSERT_TRUE(SameBits(ScaleByPowerOfTen(x, n), expected))
                << static_cast<double>(x) << " 10^" << n;
        }
    }
    EXPECT_TRUE(ArithmeticIsNormal());
}

}  // namespace
