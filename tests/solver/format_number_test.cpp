// FormatNumber: the worked examples, every class of bit pattern, the layout
// rules, and the accuracy of the 15 digits measured with MPFR.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "support.h"

namespace {

using solver::Extended;
using solver::FormatNumber;
using namespace solver_test;

struct FormatCase {
    const char* why;
    Extended value;
    char separator;
    const char* text;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.why << " -> \"" << c.text << "\""; }

const FormatCase kFormatCases[] = {
    {"an integer", 1.0L, ',', "1"},
    {"a negative integer", -3.0L, ',', "-3"},
    {"a half: fixed below 1", 0.5L, ',', "0,5"},
    {"the sign of a fraction", -0.5L, ',', "-0,5"},
    {"1/3: 15 digits after 0", 1.0L / 3.0L, ',', "0,333333333333333"},
    {"2/3: the 16th digit rounds up", 2.0L / 3.0L, ',', "0,666666666666667"},
    {"sqrt 2: a rounded trailing zero is dropped", solver::sqrt(2.0L), ',', "1,4142135623731"},
    {"integer zeros are kept", 100.0L, ',', "100"},
    {"integer part and fraction", 1234.5L, ',', "1234,5"},
    {"zeros fill the integer part", 1.2e14L, ',', "120000000000000"},
    {"15 integer digits are still fixed", 999999999999999.0L, ',', "999999999999999"},
    {"rounding to 1E15 moves it to scientific", 999999999999999.5L, ',', "1E15"},
    {"10^15 is scientific", 1e15L, ',', "1E15"},
    {"10^16", 1e16L, ',', "1E16"},
    {"18 digits rounded to 15", 123456789012345678.0L, ',', "1,23456789012346E17"},
    {"a 16th digit of exactly 5 rounds up", 100000000000000.5L, ',', "100000000000001"},
    {"and rounds the magnitude up for a negative", -100000000000000.5L, ',', "-100000000000001"},
    {"two-stage rounding: just below the half still rounds up", 1.0L + solver::ldexp(46116.0L, -63),
     ',', "1,00000000000001"},
    {"the smallest fixed magnitude", 0.0001L, ',', "0,0001"},
    {"leading zeros below 1", 0.00012345L, ',', "0,00012345"},
    {"below 0.0001 is scientific", 0.00001L, ',', "1E-5"},
    {"a negative exponent", 1.5e-7L, ',', "1,5E-7"},
    {"a positive exponent has no +", 2.5e300L, ',', "2,5E300"},
    {"negative zero", -0.0L, ',', "0"},
    {"a subnormal", 1e-4940L, ',', "0"},
    {"the smallest normal", std::numeric_limits<Extended>::min(), ',', "3,36210314311209E-4932"},
    {"a small magnitude keeps 15 digits", solver::ldexp(1.0L, -681), ',', "9,96719495109757E-206"},
    {"the largest finite value", std::numeric_limits<Extended>::max(), ',',
     "1,18973149535723E4932"},
    {"the largest finite value, negative", -std::numeric_limits<Extended>::max(), ',',
     "-1,18973149535723E4932"},
    {"plus infinity", std::numeric_limits<Extended>::infinity(), ',', "INF"},
    {"minus infinity", -std::numeric_limits<Extended>::infinity(), ',', "-INF"},
    {"NaN", std::numeric_limits<Extended>::quiet_NaN(), ',', "NAN"},
    {"a negative NaN has no sign", -std::numeric_limits<Extended>::quiet_NaN(), ',', "NAN"},
    {"separator '.': a fraction", 0.5L, '.', "0.5"},
    {"separator '.': a negative fraction", -2.5L, '.', "-2.5"},
    {"separator '.': in scientific layout", 1.5e-7L, '.', "1.5E-7"},
    {"separator '.': 1/3", 1.0L / 3.0L, '.', "0.333333333333333"},
    {"separator '.': the largest finite value", std::numeric_limits<Extended>::max(), '.',
     "1.18973149535723E4932"},
};

class FormatExamples : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatExamples, GiveTheDocumentedText) {
    const FormatCase& c = GetParam();
    SeparatorGuard guard(c.separator);
    EXPECT_EQ(FormatNumber(c.value), c.text);
}

INSTANTIATE_TEST_SUITE_P(Examples, FormatExamples, ::testing::ValuesIn(kFormatCases));

// Checks a text against the layout rules for a finite non-zero value: fixed
// for magnitudes whose final decimal exponent N is 1..15 or -3..0, scientific
// otherwise, at most 15 significant digits, no zero at the end of the
// fraction, no "+", no blank. Returns what is wrong, or "" when it is right.
std::string LayoutFault(const std::string& text, char sep, bool negative) {
    auto isDigit = [](char ch) { return ch >= '0' && ch <= '9'; };
    std::size_t i = 0;
    if (negative != (!text.empty() && text[0] == '-')) return "sign";
    if (negative) ++i;
    const std::size_t ePos = text.find('E');
    const std::string mantissa =
        text.substr(i, ePos == std::string::npos ? std::string::npos : ePos - i);
    const std::size_t sepPos = mantissa.find(sep);
    const std::string intPart = mantissa.substr(0, sepPos);
    const std::string frac = sepPos == std::string::npos ? "" : mantissa.substr(sepPos + 1);
    if (intPart.empty() || (sepPos != std::string::npos && frac.empty())) return "empty part";
    for (char ch : intPart + frac)
        if (!isDigit(ch)) return "not a digit in the mantissa";
    if (!frac.empty() && frac.back() == '0') return "trailing zero in the fraction";
    if (ePos != std::string::npos) {
        std::string ex = text.substr(ePos + 1);
        const bool negExp = !ex.empty() && ex[0] == '-';
        if (negExp) ex.erase(0, 1);
        if (ex.empty() || ex[0] == '0') return "exponent digits";
        for (char ch : ex)
            if (!isDigit(ch)) return "not a digit in the exponent";
        const long x = (negExp ? -1 : 1) * std::stol(ex);
        if (x >= -4 && x <= 14) return "scientific layout for a fixed magnitude";
        if (intPart.size() != 1 || intPart[0] == '0')
            return "scientific mantissa needs one non-zero digit";
        if (1 + frac.size() > 15) return "more than 15 digits";
        return "";
    }
    if (intPart == "0") {
        const std::size_t zeros = frac.find_first_not_of('0');
        if (zeros == std::string::npos) return "zero";
        if (zeros > 3) return "fixed layout below 0.0001";
        if (frac.size() - zeros > 15) return "more than 15 digits";
        return "";
    }
    if (intPart[0] == '0') return "leading zero";
    if (intPart.size() > 15) return "fixed layout at 1E15 or more";
    if (!frac.empty() && intPart.size() + frac.size() > 15) return "more than 15 digits";
    return "";
}

std::uint16_t ExponentField(Extended x) { return SignExponentOf(x) & 0x7FFF; }
bool SignBitSet(Extended x) { return (SignExponentOf(x) & 0x8000) != 0; }

// What each class of encoding must give; empty for a normal number, whose
// text is checked by LayoutFault instead.
std::string ExpectedForClass(Extended x) {
    const std::uint16_t e = ExponentField(x);
    const std::uint64_t m = SignificandOf(x);
    const bool integerBit = (m >> 63) != 0;
    if (e == 0) return "0";  // zero, subnormal, pseudo-denormal
    if (e == 0x7FFF) {
        if (m == 0x8000000000000000ULL) return SignBitSet(x) ? "-INF" : "INF";
        return "NAN";  // NaNs, pseudo-NaNs, pseudo-infinities
    }
    if (!integerBit) return "NAN";  // unnormal: not a supported encoding
    return "";
}

struct PatternCase {
    const char* why;
    std::uint16_t signExponent;
    std::uint64_t significand;
    const char* text;
};

void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.why; }

const PatternCase kPatternCases[] = {
    {"positive zero", 0x0000, 0, "0"},
    {"negative zero", 0x8000, 0, "0"},
    {"smallest subnormal", 0x0000, 1, "0"},
    {"largest subnormal, negative", 0x8000, 0x7FFFFFFFFFFFFFFFULL, "0"},
    {"pseudo-denormal: exponent 0 with the integer bit", 0x0000, 0x8000000000000000ULL, "0"},
    {"pseudo-denormal with every bit, negative", 0x8000, 0xFFFFFFFFFFFFFFFFULL, "0"},
    {"smallest normal", 0x0001, 0x8000000000000000ULL, "3,36210314311209E-4932"},
    {"smallest-exponent normal with every bit", 0x8001, 0xFFFFFFFFFFFFFFFFULL,
     "-6,72420628622419E-4932"},
    {"unnormal with the smallest exponent", 0x0001, 0x0000000000000000ULL, "NAN"},
    {"unnormal near 1", 0x3FFF, 0x4000000000000000ULL, "NAN"},
    {"unnormal with the largest exponent", 0x7FFE, 0x7FFFFFFFFFFFFFFFULL, "NAN"},
    {"negative unnormal", 0xBFFF, 0x0000000000000001ULL, "NAN"},
    {"one", 0x3FFF, 0x8000000000000000ULL, "1"},
    {"minus one and a half", 0xBFFF, 0xC000000000000000ULL, "-1,5"},
    {"largest finite", 0x7FFE, 0xFFFFFFFFFFFFFFFFULL, "1,18973149535723E4932"},
    {"largest exponent, smallest significand", 0x7FFE, 0x8000000000000000ULL,
     "5,94865747678616E4931"},
    {"infinity", 0x7FFF, 0x8000000000000000ULL, "INF"},
    {"minus infinity", 0xFFFF, 0x8000000000000000ULL, "-INF"},
    {"pseudo-infinity", 0x7FFF, 0x0000000000000000ULL, "NAN"},
    {"negative pseudo-infinity", 0xFFFF, 0x0000000000000000ULL, "NAN"},
    {"pseudo-NaN", 0x7FFF, 0x0000000000000001ULL, "NAN"},
    {"pseudo-NaN with every other bit", 0xFFFF, 0x7FFFFFFFFFFFFFFFULL, "NAN"},
    {"signalling NaN", 0x7FFF, 0x8000000000000001ULL, "NAN"},
    {"quiet NaN, negative", 0xFFFF, 0xC000000000000000ULL, "NAN"},
    {"NaN with every bit", 0xFFFF, 0xFFFFFFFFFFFFFFFFULL, "NAN"},
};

class FormatPatterns : public ::testing::TestWithParam<PatternCase> {};

TEST_P(FormatPatterns, GiveTheTextOfTheirClass) {
    const PatternCase& c = GetParam();
    const std::string text = FormatNumber(FromBits(c.signExponent, c.significand));
    EXPECT_EQ(text, c.text);
    EXPECT_LE(text.size(), 23u);
    EXPECT_TRUE(ArithmeticIsNormal());
}

INSTANTIATE_TEST_SUITE_P(HardPatterns, FormatPatterns, ::testing::ValuesIn(kPatternCases));

// A uniform sample of all 2^80 patterns: each gives the text of its class, a
// normal number a well-formed text of the right sign, never over 23 bytes.
TEST(FormatNumberPatterns, RandomPatternsGiveTheirClassTextWithinTwentyThreeBytes) {
    std::mt19937_64 rng(20261222);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t m = rng();
        const auto se = static_cast<std::uint16_t>(rng());
        const Extended x = FromBits(se, m);
        const std::string text = FormatNumber(x);
        ASSERT_LE(text.size(), 23u) << text;
        const std::string expected = ExpectedForClass(x);
        if (!expected.empty()) {
            ASSERT_EQ(text, expected) << std::hex << se << ' ' << m;
        } else {
            ASSERT_EQ(LayoutFault(text, ',', SignBitSet(x)), "") << text;
        }
    }
    EXPECT_TRUE(ArithmeticIsNormal());
}

// The widest texts: a negative value with 15 digits and a four-digit negative
// exponent is exactly 23 bytes long.
TEST(FormatNumberPatterns, LongestTextsAreTwentyThreeBytes) {
    const Extended x = -FromBits(0x0001, 0xFFFFFFFFFFFFFFFFULL);
    EXPECT_EQ(FormatNumber(x), "-6,72420628622419E-4932");
    EXPECT_EQ(FormatNumber(x).size(), 23u);
}

// Parses a text with MPFR (separator replaced by '.') at 256 bits.
void ParseWithMpfr(std::string text, char sep, mpfr_ptr out) {
    for (char& ch : text)
        if (ch == sep) ch = '.';
    char* end = nullptr;
    mpfr_strtofr(out, text.c_str(), &end, 10, MPFR_RNDN);
    ASSERT_EQ(*end, '\0') << text;
}

// |text - x| must not exceed half a unit of the 15th significant digit of x,
// plus the little that the reduction to 18 digits adds (well under 0.001 of
// that unit). A wrong digit, a wrong exponent or a digit dropped is far off.
void ExpectWithinHalfUnitOf15thDigit(Extended x, char sep) {
    SeparatorGuard guard(sep);
    const std::string text = FormatNumber(x);
    ASSERT_EQ(LayoutFault(text, sep, x < 0), "") << text;
    Mp printed(256), exact(x, 256), diff(256), unit(256), lg(256);
    ParseWithMpfr(text, sep, printed);
    mpfr_sub(diff, printed, exact, MPFR_RNDN);
    mpfr_abs(diff, diff, MPFR_RNDN);
    mpfr_abs(lg, exact, MPFR_RNDN);
    mpfr_log10(lg, lg, MPFR_RNDN);
    mpfr_floor(lg, lg);
    const long digitExponent = mpfr_get_si(lg, MPFR_RNDN);
    mpfr_set_ui(unit, 10, MPFR_RNDN);
    mpfr_pow_si(unit, unit, digitExponent - 14, MPFR_RNDN);
    mpfr_mul_d(unit, unit, 0.501, MPFR_RNDN);
    ASSERT_LE(mpfr_cmp(diff, unit), 0) << "x = " << static_cast<double>(x) << " text " << text;
}

TEST(FormatNumberAccuracy, RandomNormalsAcrossTheWholeRange) {
    std::mt19937_64 rng(1);
    for (int i = 0; i < 20000; ++i) {
        const auto se = static_cast<std::uint16_t>(1 + rng() % 0x7FFE) | (rng() & 1 ? 0x8000 : 0);
        const Extended x = FromBits(se, rng() | 0x8000000000000000ULL);
        ExpectWithinHalfUnitOf15thDigit(x, ',');
    }
}

// Exponents around the fixed/scientific boundaries, where the layout changes.
TEST(FormatNumberAccuracy, RandomNormalsNearTheFixedRange) {
    std::mt19937_64 rng(2);
    for (int i = 0; i < 20000; ++i) {
        const int e = static_cast<int>(rng() % 80) - 25;  // 2^-25 .. 2^55
        const Extended x =
            solver::ldexp(static_cast<Extended>(rng() | 0x8000000000000000ULL), e - 63);
        ExpectWithinHalfUnitOf15thDigit(rng() & 1 ? -x : x, rng() & 1 ? ',' : '.');
    }
}

// What the program shows, typed back in, shows again the same: the 15 digits
// read back lie well within the 18-digit reduction's reach. Only a text that
// reads back below the smallest normal magnitude (a subnormal, shown as "0")
// does not come back.
TEST(FormatNumberAccuracy, PrintedTextsReadBackToTheSameText) {
    std::mt19937_64 rng(6);
    for (int i = 0; i < 20000; ++i) {
        const auto se = static_cast<std::uint16_t>(1 + rng() % 0x7FFE) | (rng() & 1 ? 0x8000 : 0);
        const Extended x = FromBits(se, rng() | 0x8000000000000000ULL);
        const std::string text = FormatNumber(x);
        const Extended back = solver::ParseNumber(text);
        if (back != 0 && solver::fabs(back) < std::numeric_limits<Extended>::min()) continue;
        ASSERT_EQ(FormatNumber(back), text);
    }
    // The smallest normal value itself is such a text.
    const Extended back = solver::ParseNumber(FormatNumber(std::numeric_limits<Extended>::min()));
    EXPECT_LT(back, std::numeric_limits<Extended>::min());
    EXPECT_EQ(FormatNumber(back), "0");
}

// Values one unit of the last place either side of each power of ten and of
// each rounding boundary 10^k - 0.5 unit: the layout follows the rounded value.
TEST(FormatNumberAccuracy, NeighboursOfPowersOfTen) {
    for (unsigned k = 0; k <= 40; ++k) {
        Mp p(256);
        mpfr_ui_pow_ui(p, 10, k, MPFR_RNDN);
        for (int scale : {1, -1}) {
            Mp q(256);
            if (scale < 0)
                mpfr_ui_div(q, 1, p, MPFR_RNDN);
            else
                mpfr_set(q, p, MPFR_RNDN);
            const Extended near = Nearest(q);
            for (Extended x : {solver::nextafter(near, 0.0L), near,
                               solver::nextafter(near, std::numeric_limits<Extended>::max())})
                ExpectWithinHalfUnitOf15thDigit(x, ',');
        }
    }
}

// 1 + 46116 * 2^-63 lies below 1 + 0.5e-14, so a single correct rounding to
// 15 digits would give "1"; the rounding to 18 digits first makes its 16th
// digit a 5, and the text becomes 1,00000000000001.
TEST(FormatNumberAccuracy, TwoStageRoundingIsObservable) {
    const Extended x = 1.0L + solver::ldexp(46116.0L, -63);
    Mp exact(x, 256), half(256);
    mpfr_set_str(half, "1.000000000000005", 10, MPFR_RNDN);
    ASSERT_LT(mpfr_cmp(exact, half), 0);
    EXPECT_EQ(FormatNumber(x), "1,00000000000001");
    // 1 + 46000 * 2^-63 reaches only 499 in the 16th to 18th places.
    EXPECT_EQ(FormatNumber(1.0L + solver::ldexp(46000.0L, -63)), "1");
}

TEST(FormatNumberEffects, LeavesTheArithmeticSettingAlone) {
    for (Extended x : std::initializer_list<Extended>{
             1.0L / 3.0L, std::numeric_limits<Extended>::max(),
             std::numeric_limits<Extended>::min(), solver::ldexp(1.0L, -681), 1e-4940L})
        (void)FormatNumber(x);
    EXPECT_EQ(solver::CurrentArithmetic(), solver::ArithmeticState{});
}

}  // namespace
