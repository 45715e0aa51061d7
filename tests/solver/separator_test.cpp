// The decimal separator: both conversions use the current one. How
// ReadNumberSettings takes it from the system is tested per platform
// (separator_locale_linux.cpp, separator_locale_windows.cpp).
#include <gtest/gtest.h>

#include "support.h"

namespace {

using namespace solver_test;

TEST(DecimalSeparator, FullStopMakesTheCommaAnOrdinaryCharacter) {
    SeparatorGuard guard('.');
    EXPECT_EQ(solver::DecimalSeparator(), '.');
    EXPECT_EQ(ParseFailure("1,5"), NotAFloat("1,5"));
    EXPECT_EQ(solver::ParseNumber("1.5"), 1.5L);
    EXPECT_EQ(solver::ParseNumber("-.5E1"), -5.0L);
    EXPECT_EQ(solver::FormatNumber(-1.5L), "-1.5");
}

TEST(DecimalSeparator, CommaMakesTheFullStopAnOrdinaryCharacter) {
    SeparatorGuard guard(',');
    EXPECT_EQ(ParseFailure("1.5"), NotAFloat("1.5"));
    EXPECT_EQ(solver::ParseNumber("1,5"), 1.5L);
    EXPECT_EQ(solver::FormatNumber(1.5L), "1,5");
}

TEST(DecimalSeparator, ANewSeparatorAppliesToTheNextConversion) {
    SeparatorGuard guard(',');
    EXPECT_EQ(solver::FormatNumber(0.25L), "0,25");
    solver::SetDecimalSeparator('.');
    EXPECT_EQ(solver::FormatNumber(0.25L), "0.25");
    EXPECT_EQ(solver::ParseNumber("0.25"), 0.25L);
}

}  // namespace
