// Texts whose fraction digits take the power of ten to -5120 or below while
// the digits gathered are large: the value is scaled down in steps of
// 10^4608 first, so that only a value truly below the range reads as 0.
#include <gtest/gtest.h>

#include <string>

#include "support.h"

namespace {

using solver::Extended;
using namespace solver_test;

// The digits as read, then divided by 10^4608 while the count stays at or
// below -5120, then the documented scaling of what is left.
Extended Expected(const std::string& digits, int fractionDigits, int exponent) {
    Extended v = RefAccumulate(digits);
    int n = exponent - fractionDigits;
    while (n <= -5120 && v != 0) {
        v = RefDiv(v, NearestPowerOfTen(4608));
        n += 4608;
    }
    return v == 0 ? v : RefScale(v, n);
}

struct LongFraction {
    const char* why;
    std::string digits;  // after "0,"
    int exponent;
    const char* text;  // FormatNumber of the result
};

void PrintTo(const LongFraction& c, std::ostream* os) { *os << c.why; }

const LongFraction kLongFractions[] = {
    {"0,1 then 3,919 zeros, E-1200: 1E-1201", "1" + std::string(3919, '0'), -1200, "1E-1201"},
    {"4,900 nines, E-4900: two steps of 10^4608", std::string(4900, '9'), -4900, "1E-4900"},
    {"a leading run of zeros and then digits",
     std::string(2000, '0') + "3" + std::string(3000, '0'), -200, "3E-2201"},
    {"0,1 then 3,919 zeros, E-4999: 1E-5000 is below the range", "1" + std::string(3919, '0'),
     -4999, "0"},
};

class LongFractionText : public ::testing::TestWithParam<LongFraction> {};

TEST_P(LongFractionText, KeepsItsValue) {
    const LongFraction& c = GetParam();
    const std::string text = "0," + c.digits + "E" + std::to_string(c.exponent);
    const Extended v = solver::ParseNumber(text);
    EXPECT_TRUE(SameBits(v, Expected(c.digits, static_cast<int>(c.digits.size()), c.exponent)));
    EXPECT_EQ(solver::FormatNumber(v), c.text);
    EXPECT_TRUE(ArithmeticIsNormal());
}

INSTANTIATE_TEST_SUITE_P(Texts, LongFractionText, ::testing::ValuesIn(kLongFractions));

// With -3 and 2 such an a is a second-degree equation, not a first-degree one.
TEST(LongFractionText, MakesASecondDegreeEquation) {
    RecordingSink sink;
    solver::SolveCommand("0,1" + std::string(3919, '0') + "E-1200", "-3", "2", sink);
    ASSERT_EQ(sink.area.size(), 6u);
    EXPECT_EQ(sink.area[2], "Le syst\xE8me admet 2 solutions:");
    EXPECT_EQ(sink.area[3], "sol1 = 0,666666666666667");
    EXPECT_EQ(sink.area[5], "sol2 = 3E1201");
}

}  // namespace
