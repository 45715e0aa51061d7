// SolveCommand: the exact sequence of window operations for each kind of
// equation, the values it stores, and what stays after each failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"

namespace {

using solver::Extended;
using namespace solver_test;

// The texts as the user sees them, written out here byte for byte.
const std::string kClear = "Clear";
// The prefix is the one RecordingSink::AppendLine puts in its log, so an expected entry built here
// can be compared whole with a logged one.
std::string Line(const std::string& text) { return "Line:" + text; }
std::string Delta(const std::string& number) { return Line("La valeur de Delta est : " + number); }
const std::string kSeparator = Line("------------------------------");
const std::string kTwoSolutions = Line("Le syst\xE8me admet 2 solutions:");
std::string Sol1(const std::string& n) { return Line("sol1 = " + n); }
const std::string kBetween = Line("et :");
std::string Sol2(const std::string& n) { return Line("sol2 = " + n); }
const std::string kDouble = Line("Le syst\xE8me admet une solution double :");
std::string Sol(const std::string& n) { return Line(" sol = " + n); }
const std::string kNoDelta = Line("Pas de Delta");
const std::string kAllReals = Line("Solution = \"R\"; [- l'infini, + l'infini]");
// A notice shown while the result area is still empty.
const std::string kWarning = "Warning(0):Delta Negatif ! Pas de Solutions... [area holds 0 lines]";
const std::string kInformation =
    "Information(0):Equation du Premier Degr\xE9 (ax+b=0) [area holds 0 lines]";

// One solve and its complete log. The calls are compared as a whole vector, so an extra, missing
// or reordered call fails the row as surely as a wrong text.
struct SolveCase {
    const char* why;
    const char* a;
    const char* b;
    const char* c;
    std::vector<std::string> calls;
};

// GoogleTest finds this overload through the argument's type and uses it to describe the row in a
// failure message, instead of dumping the bytes of the struct.
void PrintTo(const SolveCase& c, std::ostream* os) {
    *os << c.why << " (" << c.a << ", " << c.b << ", " << c.c << ")";
}

// sol1 takes the minus sign of the formula and sol2 the plus sign. For 1, -3, 2 Delta is 9 - 8 =
// 1, giving (3 - 1)/2 = 1, then (3 + 1)/2 = 2. For -1, 0, 4 Delta is 16 and the divisor is -2, so
// sol1 = -4/-2 = 2 comes before sol2 = 4/-2 = -2.
const SolveCase kSolveCases[] = {
    {"two roots, in formula order",
     "1",
     "-3",
     "2",
     {kClear, Delta("1"), kSeparator, kTwoSolutions, Sol1("1"), kBetween, Sol2("2")}},
    {"a double root", "1", "2", "1", {kClear, Delta("0"), kSeparator, kDouble, Sol("-1")}},
    {"a < 0: sol1 is the larger root, not sorted",
     "-1",
     "0",
     "4",
     {kClear, Delta("16"), kSeparator, kTwoSolutions, Sol1("2"), kBetween, Sol2("-2")}},
    {"a fractional root with the comma",
     "2",
     "3",
     "1",
     {kClear, Delta("1"), kSeparator, kTwoSolutions, Sol1("-1"), kBetween, Sol2("-0,5")}},
    {"the double root -0 prints as 0",
     "1",
     "0",
     "0",
     {kClear, Delta("0"), kSeparator, kDouble, Sol("0")}},
    {"no real root: the warning, then two lines",
     "1",
     "0",
     "1",
     {kClear, kWarning, Delta("-4"), kSeparator}},
    {"every real is a solution",
     "0",
     "0",
     "0",
     {kClear, kInformation, kNoDelta, kSeparator, kAllReals}},
    {"first degree: the notice only", "0", "2", "4", {kClear, kInformation}},
    {"first degree with c = 0: the notice only", "0", "5", "0", {kClear, kInformation}},
    {"no equation at all (0 = 5): the notice only", "0", "0", "5", {kClear, kInformation}},
    {"irrational roots",
     "1",
     "1",
     "-1",
     {kClear, Delta("5"), kSeparator, kTwoSolutions, Sol1("-1,61803398874989"), kBetween,
      Sol2("0,618033988749895")}},
    {"a < 0 and b > 0",
     "-1",
     "3",
     "4",
     {kClear, Delta("25"), kSeparator, kTwoSolutions, Sol1("4"), kBetween, Sol2("-1")}},
    {"a < 0 and b < 0",
     "-1",
     "-3",
     "4",
     {kClear, Delta("25"), kSeparator, kTwoSolutions, Sol1("1"), kBetween, Sol2("-4")}},
    {"blanks around the texts and signs",
     " +1 ",
     "  -3",
     "2  ",
     {kClear, Delta("1"), kSeparator, kTwoSolutions, Sol1("1"), kBetween, Sol2("2")}},
    {"a negative discriminant in scientific layout",
     "1E10",
     "0",
     "1E10",
     {kClear, kWarning, Delta("-4E20"), kSeparator}},
    {"a double root from fractions",
     "4",
     "4",
     "1",
     {kClear, Delta("0"), kSeparator, kDouble, Sol("-0,5")}},
};

class SolveExamples : public ::testing::TestWithParam<SolveCase> {};

// No SeparatorGuard is set here, so rows that expect a text such as -0,5 hold only while the
// current separator is the comma. A test that changes it has to put it back.
TEST_P(SolveExamples, DriveTheWindowInOrder) {
    const SolveCase& c = GetParam();
    RecordingSink sink;
    solver::SolveCommand(c.a, c.b, c.c, sink);
    EXPECT_EQ(sink.log, c.calls);
    EXPECT_TRUE(ArithmeticIsNormal());
}

INSTANTIATE_TEST_SUITE_P(Examples, SolveExamples, ::testing::ValuesIn(kSolveCases));

// Only the log is emptied between the two solves; the area keeps the six lines of the first. Four
// lines at the end therefore show that the second solve cleared it, where appending alone would
// leave ten.
TEST(SolveCommand, ASecondSolveReplacesTheFirst) {
    RecordingSink sink;
    solver::SolveCommand("1", "-3", "2", sink);
    sink.log.clear();
    solver::SolveCommand("1", "2", "1", sink);
    EXPECT_EQ(sink.log,
              (std::vector<std::string>{kClear, Delta("0"), kSeparator, kDouble, Sol("-1")}));
    EXPECT_EQ(sink.area.size(), 4u);
}

// It has to be a number that no row stores or expects as a result. 777 is exact in the extended
// format, so comparing it with == is reliable.
constexpr Extended kSentinel = 777;

// Values() hands out state that outlives a solve, so results of an earlier test would still be
// there. Filling all seven fields first makes an unwritten one recognisable.
void FillWithSentinels() {
    solver::Values() = {kSentinel, kSentinel, kSentinel, kSentinel,
                        kSentinel, kSentinel, kSentinel};
}

struct Written {
    Extended a, b, c, delta, sol1, sol2, sol;
};

struct ValuesCase {
    const char* why;
    const char* a;
    const char* b;
    const char* c;
    Written after;  // kSentinel where the value must stay as it was
};

void PrintTo(const ValuesCase& c, std::ostream* os) { *os << c.why; }

// In the first-degree row Delta is 2*2 - 4*0*4 = 4, and it must be stored although the user sees
// only the notice.
const ValuesCase kValuesCases[] = {
    {"two roots: both roots, not the double one", "1", "-3", "2", {1, -3, 2, 1, 1, 2, kSentinel}},
    {"a double root: only sol", "1", "2", "1", {1, 2, 1, 0, kSentinel, kSentinel, -1}},
    {"no real root: no root", "1", "0", "1", {1, 0, 1, -4, kSentinel, kSentinel, kSentinel}},
    {"first degree: delta still stored",
     "0",
     "2",
     "4",
     {0, 2, 4, 4, kSentinel, kSentinel, kSentinel}},
    {"every real: delta 0 stored", "0", "0", "0", {0, 0, 0, 0, kSentinel, kSentinel, kSentinel}},
};

class SolveValues : public ::testing::TestWithParam<ValuesCase> {};

TEST_P(SolveValues, AreWrittenOnlyWhereTheirCaseSays) {
    const ValuesCase& c = GetParam();
    FillWithSentinels();
    RecordingSink sink;
    solver::SolveCommand(c.a, c.b, c.c, sink);
    const solver::SolveValues& v = solver::Values();
    EXPECT_EQ(v.a, c.after.a);
    EXPECT_EQ(v.b, c.after.b);
    EXPECT_EQ(v.c, c.after.c);
    EXPECT_EQ(v.delta, c.after.delta);
    EXPECT_EQ(v.sol1, c.after.sol1);
    EXPECT_EQ(v.sol2, c.after.sol2);
    EXPECT_EQ(v.sol, c.after.sol);
}

INSTANTIATE_TEST_SUITE_P(DataModel, SolveValues, ::testing::ValuesIn(kValuesCases));

// Failures: the class and message, the calls made before the failing step,
// and the values that step and the ones after it did not write.
struct FailureCase {
    const char* why;
    const char* a;
    const char* b;
    const char* c;
    bool conversion;  // EConvertError (else EOverflow)
    std::string message;
    int coefficientsWritten;  // 0..3: a, b, c in order
    bool deltaWritten;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.why; }

// A \x escape takes in all the hexadecimal digits that follow it, and b is one. Splitting the
// literal ends the escape at E9, and the compiler then joins the two pieces.
const std::string kOverflow =
    "D\xE9"
    "bordement en virgule flottante";

// The largest finite extended real is about 1.19E4932, and several rows sit right at that edge.
// 1E2466 squared is 1E4932 and still fits, but 4 times that does not. In the b*b - 4ac row both
// b*b and -4ac are about 1E4932, and only their sum, 2E4932, is too large.
const FailureCase kFailureCases[] = {
    {"an empty first field", "", "2", "3", true, NotAFloat(""), 0, false},
    {"a bad second field keeps the new a", "5", "x", "3", true, NotAFloat("x"), 1, false},
    {"a bad third field keeps the new a and b", "5", "6", "1.5", true, NotAFloat("1.5"), 2, false},
    {"a coefficient that overflows is a rejected text", "1", "1E4933", "1", true,
     NotAFloat("1E4933"), 1, false},
    {"b*b overflows with a = 0: no first-degree notice", "0", "1E2500", "0", false, kOverflow, 3,
     false},
    {"a*c overflows", "1E4000", "0", "1E4000", false, kOverflow, 3, false},
    {"(a*c)*4 overflows", "1E2466", "0", "1E2466", false, kOverflow, 3, false},
    {"b*b - 4ac overflows", "-2,5E2465", "1E2466", "1E2466", false, kOverflow, 3, false},
    {"a*2 overflows, b = 0", "1E4932", "0", "-1E-4900", false, kOverflow, 3, true},
    {"a*2 overflows, b > 0", "1E4932", "1", "-1E-4900", false, kOverflow, 3, true},
    {"a*2 overflows, b < 0", "1E4932", "-1", "-1E-4900", false, kOverflow, 3, true},
    {"a*2 overflows for the double root", "1E4932", "0", "0", false, kOverflow, 3, true},
    {"the quotient overflows when a is subnormal, b > 0", "1E-4940", "1", "0", false, kOverflow, 3,
     true},
    {"the quotient overflows when a is subnormal, b < 0", "1E-4940", "-1", "0", false, kOverflow, 3,
     true},
    {"the quotient overflows when a is subnormal, b = 0", "1E-4950", "0", "-1E4932", false,
     kOverflow, 3, true},
};

class SolveFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SolveFailures, StopAtTheFailingStepAndKeepEarlierEffects) {
    const FailureCase& c = GetParam();
    FillWithSentinels();
    RecordingSink sink;
    try {
        solver::SolveCommand(c.a, c.b, c.c, sink);
        ADD_FAILURE() << "no failure";
    } catch (const solver::EConvertError& e) {
        EXPECT_TRUE(c.conversion) << "unexpected conversion failure " << e.Message();
        EXPECT_EQ(e.Message(), c.message);
    } catch (const solver::EOverflow& e) {
        EXPECT_FALSE(c.conversion) << "unexpected overflow";
        EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_TRUE(ArithmeticIsNormal());
    // This holds even for rows where Delta was stored: the roots must be worked out before the
    // first line is appended, so that a failure cannot leave half a result in the window.
    EXPECT_EQ(sink.log, std::vector<std::string>{kClear})
        << "nothing shown or appended after the clear";

    const solver::SolveValues& v = solver::Values();
    const char* texts[] = {c.a, c.b, c.c};
    const Extended stored[] = {v.a, v.b, v.c};
    // The coefficients are stored one by one as they are read. With 2 written, a and b must equal
    // their parsed texts and c must still be the sentinel. A rejected text is not parsed again
    // here, as that would throw.
    for (int i = 0; i < 3; ++i) {
        if (i < c.coefficientsWritten)
            EXPECT_EQ(stored[i], solver::ParseNumber(texts[i])) << "coefficient " << i;
        else
            EXPECT_EQ(stored[i], kSentinel) << "coefficient " << i;
    }
    if (c.deltaWritten)
        EXPECT_NE(v.delta, kSentinel);
    else
        EXPECT_EQ(v.delta, kSentinel);
    // For 1E-4940, -1, 0 the value of sol1 is a plain 0 and only sol2 overflows, yet sol1 must
    // keep its sentinel too: neither root is stored until both are known.
    EXPECT_EQ(v.sol1, kSentinel);
    EXPECT_EQ(v.sol2, kSentinel);
    EXPECT_EQ(v.sol, kSentinel);
}

INSTANTIATE_TEST_SUITE_P(Failures, SolveFailures, ::testing::ValuesIn(kFailureCases));

// After a failure the next solve starts clean.
TEST(SolveCommand, ASolveAfterAnOverflowWorks) {
    RecordingSink sink;
    EXPECT_THROW(solver::SolveCommand("0", "1E2500", "0", sink), solver::EOverflow);
    sink.log.clear();
    solver::SolveCommand("1", "-3", "2", sink);
    EXPECT_EQ(sink.log, (std::vector<std::string>{kClear, Delta("1"), kSeparator, kTwoSolutions,
                                                  Sol1("1"), kBetween, Sol2("2")}));
}

TEST(SolveCommand, UsesTheFullStopWhenItIsTheSeparator) {
    // The guard's setting governs reading as well as printing, hence the rejection of 2,5. The
    // order of the two solves matters: the failing one clears the area before it reads the texts,
    // so back() has to be checked first.
    SeparatorGuard guard('.');
    RecordingSink sink;
    solver::SolveCommand("2", "3", "1", sink);
    EXPECT_EQ(sink.area.back(), "sol2 = -0.5");
    EXPECT_THROW(solver::SolveCommand("2,5", "3", "1", sink), solver::EConvertError);
}

}  // namespace
