// The failure classes and messages, the checked operations that raise them,
// and the arithmetic state that every failure leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <string>

#include "support.h"

namespace {

using solver::Extended;
using namespace solver_test;

// The literal is cut after \xE9 because a hex escape takes every hex digit that follows, and the
// "b" of the next word is one. In the two texts below, an "r" follows and ends the escape by
// itself. Each accented letter is the single byte 0xE9, not a UTF-8 pair.
const std::string kOverflowText =
    "D\xE9"
    "bordement en virgule flottante";
const std::string kInvalidText = "Op\xE9ration en virgule flottante incorrecte";
const std::string kZeroDivideText = "Division par z\xE9ro en virgule flottante";

// Runs f and hands back what it threw, or null if it returned normally. The exception_ptr keeps
// the exception alive after the handler ends, so a test can look at the arithmetic state first and
// rethrow later to examine the type.
std::exception_ptr Capture(const std::function<void()>& f) {
    try {
        f();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

TEST(FailureClasses, ConvertErrorIsAnExceptionButNotAMathError) {
    const std::exception_ptr p = Capture([] { (void)solver::ParseNumber("x"); });
    ASSERT_TRUE(p);
    try {
        // Handlers are tried in order, so the two classes that must not match stand before the
        // expected one. An exception of another type leaves the test body, which GoogleTest
        // reports as a failure.
        std::rethrow_exception(p);
    } catch (const solver::EMathError&) {
        ADD_FAILURE() << "a conversion failure is not arithmetic";
    } catch (const solver::EExternal&) {
        ADD_FAILURE() << "a conversion failure is not external";
    } catch (const solver::EConvertError& e) {
        EXPECT_EQ(e.Message(), NotAFloat("x"));
        EXPECT_STREQ(e.what(), NotAFloat("x").c_str());
    }
}

// The operation is stored as a callable, not as a result, so that it fails inside Capture and not
// while the static table is being built.
struct MathFailureCase {
    const char* why;
    std::function<Extended()> operation;
    enum { Overflow, Invalid, ZeroDivide } kind;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct; without it a failing case would be shown as raw bytes.
void PrintTo(const MathFailureCase& c, std::ostream* os) { *os << c.why; }

// The largest extended real is about 1.19e4932, so 1e2500 · 1e2500 = 1e5000 and 1 / 1e-4940 =
// 1e4940 both overflow. The operand -1e-4950 is still a nonzero subnormal, hence truly negative. A
// zero divisor gives Invalid when the dividend is zero too, and ZeroDivide for the other finite
// dividends.
const MathFailureCase kMathFailures[] = {
    {"a product beyond the range", [] { return solver::Mul(1e2500L, 1e2500L); },
     MathFailureCase::Overflow},
    {"a negative product beyond the range", [] { return solver::Mul(-1e2500L, 1e2500L); },
     MathFailureCase::Overflow},
    {"a sum beyond the range",
     [] {
         return solver::Add(std::numeric_limits<Extended>::max(),
                            std::numeric_limits<Extended>::max());
     },
     MathFailureCase::Overflow},
    {"a difference beyond the range",
     [] {
         return solver::Sub(-std::numeric_limits<Extended>::max(),
                            std::numeric_limits<Extended>::max());
     },
     MathFailureCase::Overflow},
    {"a quotient beyond the range",
     [] { return solver::Div(std::numeric_limits<Extended>::max(), 0.5L); },
     MathFailureCase::Overflow},
    {"a quotient by a tiny divisor", [] { return solver::Div(1.0L, 1e-4940L); },
     MathFailureCase::Overflow},
    {"the square root of -1", [] { return solver::Sqrt(-1.0L); }, MathFailureCase::Invalid},
    {"the square root of the tiniest negative", [] { return solver::Sqrt(-1e-4950L); },
     MathFailureCase::Invalid},
    {"0 / 0", [] { return solver::Div(0.0L, 0.0L); }, MathFailureCase::Invalid},
    {"-0 / 0", [] { return solver::Div(-0.0L, 0.0L); }, MathFailureCase::Invalid},
    {"1 / 0", [] { return solver::Div(1.0L, 0.0L); }, MathFailureCase::ZeroDivide},
    {"-1 / -0", [] { return solver::Div(-1.0L, -0.0L); }, MathFailureCase::ZeroDivide},
    {"a subnormal / 0", [] { return solver::Div(1e-4940L, 0.0L); }, MathFailureCase::ZeroDivide},
};

class MathFailures : public ::testing::TestWithParam<MathFailureCase> {};

TEST_P(MathFailures, RaiseTheirClassWithItsMessageAndLeaveTheNormalState) {
    const MathFailureCase& c = GetParam();
    const std::exception_ptr p = Capture([&] { (void)c.operation(); });
    // The fatal form is needed: it leaves the test, so a null pointer never reaches
    // rethrow_exception, where it would be undefined behaviour.
    ASSERT_TRUE(p) << "no failure";
    // Checked before the rethrow, so it sees the state just as the failed operation left it.
    EXPECT_TRUE(ArithmeticIsNormal());
    try {
        std::rethrow_exception(p);
    } catch (const solver::EExternal& external) {
        const auto* math = dynamic_cast<const solver::EMathError*>(&external);
        ASSERT_NE(math, nullptr) << "not an EMathError";
        const solver::EMathError& e = *math;
        switch (c.kind) {
            case MathFailureCase::Overflow:
                EXPECT_NE(dynamic_cast<const solver::EOverflow*>(&e), nullptr);
                EXPECT_EQ(e.Message(), kOverflowText);
                break;
            case MathFailureCase::Invalid:
                EXPECT_NE(dynamic_cast<const solver::EInvalidOp*>(&e), nullptr);
                EXPECT_EQ(e.Message(), kInvalidText);
                break;
            case MathFailureCase::ZeroDivide:
                EXPECT_NE(dynamic_cast<const solver::EZeroDivide*>(&e), nullptr);
                EXPECT_EQ(e.Message(), kZeroDivideText);
                break;
        }
    } catch (...) {
        ADD_FAILURE() << "not an EExternal";
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, MathFailures, ::testing::ValuesIn(kMathFailures));

TEST(FailureClasses, MessagesAreTheFrenchTextsByteForByte) {
    EXPECT_EQ(solver::EOverflow().Message(), kOverflowText);
    EXPECT_EQ(solver::EInvalidOp().Message(), kInvalidText);
    EXPECT_EQ(solver::EZeroDivide().Message(), kZeroDivideText);
}

// Underflow is never a failure: it gives a subnormal value or 0.
TEST(CheckedArithmetic, UnderflowIsSilent) {
    // The exact product 1e-5000 is far below half the smallest subnormal (about 3.6e-4951), so it
    // rounds to 0.
    EXPECT_EQ(solver::Mul(1e-2500L, 1e-2500L), 0.0L);
    const Extended sub = solver::Div(std::numeric_limits<Extended>::min(), 1e10L);
    EXPECT_GT(sub, 0.0L);
    EXPECT_LT(sub, std::numeric_limits<Extended>::min());
    EXPECT_EQ(sub, RefDiv(std::numeric_limits<Extended>::min(), 1e10L));
    // The smallest normal number minus its lower neighbour is exactly one subnormal step, the
    // smallest positive value; flushing subnormals to zero would give 0 here.
    EXPECT_EQ(solver::Sub(std::numeric_limits<Extended>::min(),
                          solver::nextafter(std::numeric_limits<Extended>::min(), 0.0L)),
              solver::nextafter(0.0L, 1.0L));
    EXPECT_TRUE(ArithmeticIsNormal());
}

TEST(CheckedArithmetic, OrdinaryResultsAreRoundedOnce) {
    EXPECT_EQ(solver::Add(1.0L, 0x1p-64L), 1.0L);  // the tie goes to even
    // The step above 1 is 2^-63, so 1.5 · 2^-64 is three quarters of a step and rounds up.
    EXPECT_EQ(solver::Add(1.0L, 0x1.8p-64L), 1.0L + 0x1p-63L);
    EXPECT_EQ(solver::Div(1.0L, 3.0L), RefDiv(1.0L, 3.0L));
    EXPECT_EQ(solver::Sqrt(2.0L), solver::sqrt(2.0L));
    // The sign bit is tested because -0 == 0 holds, so a plain comparison would miss a lost sign.
    EXPECT_TRUE(solver::signbit(solver::Sqrt(-0.0L)));
    EXPECT_EQ(solver::Mul(std::numeric_limits<Extended>::max(), 1.0L),
              std::numeric_limits<Extended>::max());
    EXPECT_TRUE(ArithmeticIsNormal());
}

// Under the silent setting (the one ParseNumber uses) conditions are only
// recorded and the IEEE result comes back.
TEST(CheckedArithmetic, SilentSettingRecordsInsteadOfFailing) {
    solver::RestoreArithmetic({solver::ArithmeticMode::Silent, false, false, false});
    const Extended big = solver::Mul(1e2500L, 1e2500L);
    // This snapshot is taken between the operations to show that overflow sets the first flag
    // alone; the later one shows that the flag stays set while the other two join it.
    const solver::ArithmeticState afterOverflow = solver::CurrentArithmetic();
    const Extended nan = solver::Sqrt(-1.0L);
    const Extended inf = solver::Div(1.0L, 0.0L);
    const solver::ArithmeticState afterAll = solver::CurrentArithmetic();
    // The shared environment sets up the arithmetic before the tests, not before each one, so a
    // silent setting left here would carry over into later tests.
    solver::InitArithmetic();
    EXPECT_TRUE(solver::isinf(big));
    EXPECT_EQ(afterOverflow,
              (solver::ArithmeticState{solver::ArithmeticMode::Silent, true, false, false}));
    EXPECT_TRUE(solver::isnan(nan));
    EXPECT_TRUE(solver::isinf(inf));
    EXPECT_EQ(afterAll,
              (solver::ArithmeticState{solver::ArithmeticMode::Silent, true, true, true}));
    EXPECT_TRUE(ArithmeticIsNormal());
}

// The b*b of the documented edge cases, through the solve command's own texts.
TEST(CheckedArithmetic, SquaresOfHugeAndTinyCoefficients) {
    const Extended huge = solver::ParseNumber("1E2500");
    const Extended tiny = solver::ParseNumber("1E-2500");
    try {
        (void)solver::Mul(huge, huge);
        // Reached only if Mul returns. Since it has to throw right after ParseNumber, this also
        // shows that parsing did not leave the silent setting on.
        ADD_FAILURE() << "no overflow";
    } catch (const solver::EOverflow& e) {
        EXPECT_EQ(e.Message(), kOverflowText);
    }
    EXPECT_TRUE(ArithmeticIsNormal());
    EXPECT_EQ(solver::Mul(tiny, tiny), 0.0L);
    EXPECT_TRUE(ArithmeticIsNormal());
}

}  // namespace
