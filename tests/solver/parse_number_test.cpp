// ParseNumber: the accepted syntax, every kind of rejection with its exact
// message, very long texts, every single byte, and the digit-by-digit
// rounding of long digit strings checked against MPFR.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "support.h"

namespace {

using solver::Extended;
using solver::ParseNumber;
using namespace solver_test;

struct AcceptCase {
    const char* why;
    const char* text;
    Extended value;
    bool negative;  // the sign bit of the result, so that -0 is told from 0
};

void PrintTo(const AcceptCase& c, std::ostream* os) { *os << c.why << ": \"" << c.text << "\""; }

const AcceptCase kAcceptCases[] = {
    {"an integer", "1", 1.0L, false},
    {"spaces before and after", "   1  ", 1.0L, false},
    {"a plus sign", "+1", 1.0L, false},
    {"a negative fraction", "-2,5", -2.5L, true},
    {"a leading separator", ",5", 0.5L, false},
    {"a trailing separator", "5,", 5.0L, false},
    {"the separator alone is 0", ",", 0.0L, false},
    {"minus and the separator is -0", "-,", -0.0L, true},
    {"-0 is a negative zero", "-0", -0.0L, true},
    {"+0 is a positive zero", "+0", 0.0L, false},
    {"lower-case exponent letter", "1e5", 100000.0L, false},
    {"signed exponent with a leading zero", "1E+05", 100000.0L, false},
    {"many leading zeros in the exponent", "1E00005", 100000.0L, false},
    {"a negative exponent: one correctly rounded division", "12E-1", 1.2L, false},
    {"an exponent letter without digits", "1E", 1.0L, false},
    {"an exponent sign without digits (+)", "1E+", 1.0L, false},
    {"an exponent sign without digits (-)", "1E-", 1.0L, false},
    {"the separator alone with an exponent", ",E7", 0.0L, false},
    {"leading zeros in the number", "000123,4500", 123.45L, false},
    {"exactly representable fraction", "0,125", 0.125L, false},
    {"below the range gives 0", "1E-4999", 0.0L, false},
    {"a negative value below the range gives -0", "-1E-4999", -0.0L, true},
    {"a small number with digits after the separator", "-0,0001", -0.0001L, true},
};

class ParseAccepted : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(ParseAccepted, GivesTheValue) {
    const AcceptCase& c = GetParam();
    const Extended v = ParseNumber(c.text);
    EXPECT_EQ(v, c.value);
    EXPECT_EQ(solver::signbit(v), c.negative);
    EXPECT_TRUE(ArithmeticIsNormal());
}

INSTANTIATE_TEST_SUITE_P(Examples, ParseAccepted, ::testing::ValuesIn(kAcceptCases));

// Large exponents go through up to three factors, each rounding once.
struct ScaledCase {
    const char* why;
    const char* text;
    Extended mantissa;
    int exponent;
};

void PrintTo(const ScaledCase& c, std::ostream* os) { *os << c.why << ": \"" << c.text << "\""; }

const ScaledCase kScaledCases[] = {
    {"the exponent digits stop at 1000, the last digit", "1E1000", 1, 1000},
    {"the largest power of ten in range", "1E4932", 1, 4932},
    {"an exponent that reaches 500 on its last digit", "1E500", 1, 500},
    {"a subnormal is accepted", "1E-4940", 1, -4940},
    {"digits after the separator lower the exponent", "1,5E4931", 15, 4930},
    {"a large negative exponent", "-7E-4000", -7, -4000},
    {"three factors on division", "123456789E-4096", 123456789, -4096},
    {"the largest finite value's digits", "1,18973149535723E4932", 118973149535723, 4932 - 14},
};

class ParseScaled : public ::testing::TestWithParam<ScaledCase> {};

TEST_P(ParseScaled, GivesTheDocumentedScaling) {
    const ScaledCase& c = GetParam();
    EXPECT_TRUE(SameBits(ParseNumber(c.text), RefScale(c.mantissa, c.exponent)));
    EXPECT_TRUE(ArithmeticIsNormal());
}

INSTANTIATE_TEST_SUITE_P(Exponents, ParseScaled, ::testing::ValuesIn(kScaledCases));

struct RejectCase {
    const char* why;
    std::string text;
};

void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.why; }

const RejectCase kRejectCases[] = {
    {"the empty text", ""},
    {"spaces only", "   "},
    {"a plus sign alone", "+"},
    {"a minus sign alone", "-"},
    {"a full stop is not the separator", "1.5"},
    {"no thousands separator", "1 000"},
    {"a space after the sign", "- 1"},
    {"a space before the exponent letter", "1 E5"},
    {"a space after the exponent letter", "1E 5"},
    {"a tab is not a blank", "\t1"},
    {"a trailing tab", "1\t"},
    {"a non-breaking space is not a blank",
     "\xA0"
     "1"},
    {"a trailing non-breaking space", "1\xA0"},
    {"no words", "INF"},
    {"no NaN word", "NAN"},
    {"no hexadecimal", "0x10"},
    {"overflow just past the range", "1E4933"},
    {"overflow well past the range", "1E4999"},
    {"a digit left over after the exponent reached 500", "1E5000"},
    {"two digits left over", "1E10000"},
    {"a digit left over on a negative exponent", "1E-5000"},
    {"an exponent letter without a number", "E5"},
    {"a sign and an exponent only", "-E5"},
    {"two signs", "+-1"},
    {"two separators", "1,5,"},
    {"two exponent signs", "1E+-5"},
    {"a second exponent", "1E5E5"},
    {"a letter after the number", "12a"},
    {"a NUL byte inside", std::string("1\0"
                                      "2",
                                      3)},
    {"a lone NUL byte", std::string(1, '\0')},
    {"digits beyond the extended range, value in range", std::string(4933, '9') + "E-4000"},
    {"a percent sign is quoted as it is", "%s%d"},
};

class ParseRejected : public ::testing::TestWithParam<RejectCase> {};

TEST_P(ParseRejected, RaisesConvertErrorQuotingTheWholeText) {
    const RejectCase& c = GetParam();
    try {
        (void)ParseNumber(c.text);
        ADD_FAILURE() << "accepted";
    } catch (const solver::EConvertError& e) {
        EXPECT_EQ(e.Message(), NotAFloat(c.text));
    }
    EXPECT_TRUE(ArithmeticIsNormal());
}

INSTANTIATE_TEST_SUITE_P(Examples, ParseRejected, ::testing::ValuesIn(kRejectCases));

TEST(ParseNumberLongTexts, AMillionZerosIsZero) {
    EXPECT_EQ(ParseNumber(std::string(1000000, '0')), 0.0L);
}

TEST(ParseNumberLongTexts, AMillionDigitsOverflowAndAreRejected) {
    const std::string text(1000000, '1');
    EXPECT_EQ(ParseFailure(text), NotAFloat(text));
    EXPECT_TRUE(ArithmeticIsNormal());
}

TEST(ParseNumberLongTexts, AMillionFractionDigitsScaleBelowTheRange) {
    // v = 1 and k = 1000001: the power of ten is far below -5120.
    const Extended v = ParseNumber("0," + std::string(1000000, '0') + "1");
    EXPECT_EQ(v, 0.0L);
    EXPECT_FALSE(solver::signbit(v));
}

TEST(ParseNumberLongTexts, AnIntegerOfAllowedLengthIsAccepted) {
    // 10^4932 accumulated digit by digit is still below the largest value.
    const std::string digits = "1" + std::string(4932, '0');
    EXPECT_TRUE(SameBits(ParseNumber(digits), RefAccumulate(digits)));
}

TEST(ParseNumberLongTexts, AMillionSpacesAreRejectedAndSurroundANumber) {
    const std::string spaces(1000000, ' ');
    EXPECT_EQ(ParseFailure(spaces), NotAFloat(spaces));
    EXPECT_EQ(ParseNumber(spaces + "-42" + spaces), -42.0L);
}

TEST(ParseNumberLongTexts, AMillionBytesOfGarbageAreQuotedWhole) {
    std::mt19937 rng(7);
    std::string text(1000000, '\0');
    for (char& ch : text) ch = static_cast<char>(rng());
    text[0] = 'x';
    EXPECT_EQ(ParseFailure(text), NotAFloat(text));
}

// Of the 256 one-byte texts only the ten digits and the separator are
// numbers; a sign, a space, the exponent letter or the other separator alone
// are rejected, each quoted as it is.
TEST(ParseNumberSingleBytes, OnlyDigitsAndTheSeparatorAreNumbers) {
    for (char sep : {',', '.'}) {
        SeparatorGuard guard(sep);
        for (int code = 0; code < 256; ++code) {
            const std::string text(1, static_cast<char>(code));
            if (code >= '0' && code <= '9') {
                EXPECT_EQ(ParseNumber(text), code - '0') << code;
            } else if (code == static_cast<unsigned char>(sep)) {
                const Extended v = ParseNumber(text);
                EXPECT_EQ(v, 0.0L);
                EXPECT_FALSE(solver::signbit(v));
            } else {
                EXPECT_EQ(ParseFailure(text), NotAFloat(text)) << "byte " << code;
            }
        }
    }
    EXPECT_TRUE(ArithmeticIsNormal());
}

std::string RandomDigits(std::mt19937_64& rng, int count) {
    std::string s(1, static_cast<char>('1' + rng() % 9));
    while (static_cast<int>(s.size()) < count) s += static_cast<char>('0' + rng() % 10);
    return s;
}

// Beyond 19 significant digits v * 10 + digit no longer fits 64 bits, and each
// step rounds: the result is the documented accumulation, which is not the
// correctly rounded value that strtold gives.
TEST(ParseNumberRounding, LongIntegersFollowTheDigitByDigitAccumulation) {
    std::mt19937_64 rng(3);
    int differFromStrtold = 0;
    for (int i = 0; i < 300; ++i) {
        const std::string digits = RandomDigits(rng, 20 + static_cast<int>(rng() % 30));
        const Extended got = ParseNumber(digits);
        ASSERT_TRUE(SameBits(got, RefAccumulate(digits))) << digits;
        if (got != std::strtold(digits.c_str(), nullptr)) ++differFromStrtold;
    }
    EXPECT_GT(differFromStrtold, 0);
}

TEST(ParseNumberRounding, LongFractionsAccumulateThenScale) {
    std::mt19937_64 rng(4);
    for (int i = 0; i < 300; ++i) {
        const std::string whole = RandomDigits(rng, 1 + static_cast<int>(rng() % 10));
        const std::string frac = RandomDigits(rng, 15 + static_cast<int>(rng() % 30));
        const int ex = static_cast<int>(rng() % 200) - 100;
        const std::string text = whole + "," + frac + "E" + std::to_string(ex);
        const Extended expected =
            RefScale(RefAccumulate(whole + frac), ex - static_cast<int>(frac.size()));
        ASSERT_TRUE(SameBits(ParseNumber(text), expected)) << text;
        ASSERT_TRUE(SameBits(ParseNumber("-" + text), -expected)) << text;
    }
}

// ParseNumber works under the silent setting and, on return or on failure,
// puts back the setting of its caller with every pending condition cleared:
// a silent caller stays silent, and nothing that ParseNumber met itself (the
// overflow of 1E4933) is left pending.
TEST(ParseNumberSetting, PutsBackTheCallersSilentSettingWithNothingPending) {
    const solver::ArithmeticState caller{solver::ArithmeticMode::Silent, false, true, false};
    const solver::ArithmeticState cleared{solver::ArithmeticMode::Silent, false, false, false};
    solver::RestoreArithmetic(caller);
    const Extended v = ParseNumber("2,5");
    const solver::ArithmeticState afterAccept = solver::CurrentArithmetic();
    solver::RestoreArithmetic(caller);
    const auto rejected = ParseFailure("abc");
    const solver::ArithmeticState afterReject = solver::CurrentArithmetic();
    solver::RestoreArithmetic(caller);
    const auto overflowed = ParseFailure("1E4933");
    const solver::ArithmeticState afterOverflow = solver::CurrentArithmetic();
    solver::InitArithmetic();
    EXPECT_EQ(v, 2.5L);
    EXPECT_EQ(afterAccept, cleared);
    EXPECT_EQ(rejected, NotAFloat("abc"));
    EXPECT_EQ(afterReject, cleared);
    EXPECT_EQ(overflowed, NotAFloat("1E4933"));
    EXPECT_EQ(afterOverflow, cleared);
}

TEST(ParseNumberSetting, LeavesTheNormalStateCleanAfterOverflowInside) {
    for (const char* text : {"1E4933", "1E4999", "-1E4933"}) {
        EXPECT_EQ(ParseFailure(text), NotAFloat(text));
        EXPECT_TRUE(ArithmeticIsNormal()) << text;
    }
    EXPECT_EQ(ParseNumber("0,1"), 0.1L);
    EXPECT_TRUE(ArithmeticIsNormal());
}

TEST(ParseNumberResults, NeverInfinityOrNaN) {
    std::mt19937_64 rng(5);
    const char alphabet[] = "0123456789,,EE+- ";
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const int len = 1 + static_cast<int>(rng() % 12);
        for (int j = 0; j < len; ++j) text += alphabet[rng() % (sizeof alphabet - 1)];
        try {
            const Extended v = ParseNumber(text);
            ASSERT_TRUE(solver::isfinite(v)) << text;
        } catch (const solver::EConvertError& e) {
            ASSERT_EQ(e.Message(), NotAFloat(text));
        }
    }
    EXPECT_TRUE(ArithmeticIsNormal());
}

}  // namespace
