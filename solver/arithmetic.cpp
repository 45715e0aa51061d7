// The arithmetic setting. Conditions are detected by inspecting each result:
// an infinity from finite operands is an overflow, a NaN from non-NaN operands
// an invalid operation. Processor traps stay masked, so the window toolkit's
// own floating-point code never traps.
#include "solver/arithmetic.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "solver/failures.h"

#if !defined(__i386__) && !defined(__x86_64__)
#error "the extended arithmetic needs an x87 floating-point unit"
#endif

namespace solver {
namespace {

using detail::IsFinite;

ArithmeticState& g_state = detail::g_arithmetic;

// x87 control word: all exceptions masked (0x3F), 64-bit significand (0x300),
// round to nearest (0x000). Bit 6 reads as 1 on every x87.
constexpr std::uint16_t kNormalControlWord = 0x037F;
constexpr std::uint16_t kControlWordMask = 0x0F3F;

std::uint16_t ControlWord() {
    std::uint16_t cw;
    asm volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

void SetControlWord(std::uint16_t cw) { asm volatile("fldcw %0" : : "m"(cw)); }

enum class Condition { Overflow, Invalid, ZeroDivide };

// Under the normal setting the condition fails: the setting is re-established
// first, so the next command starts clean. Under the silent one it is recorded.
void Meet(Condition condition) {
    if (g_state.mode == ArithmeticMode::Normal) {
        InitArithmetic();
        switch (condition) {
            case Condition::Overflow:
                throw EOverflow();
            case Condition::Invalid:
                throw EInvalidOp();
            case Condition::ZeroDivide:
                throw EZeroDivide();
        }
    }
    switch (condition) {
        case Condition::Overflow:
            g_state.overflow = true;
            break;
        case Condition::Invalid:
            g_state.invalid = true;
            break;
        case Condition::ZeroDivide:
            g_state.zeroDivide = true;
            break;
    }
}

// The common check of a result computed from non-NaN or finite operands.
Extended Check(Extended r, Extended x, Extended y) {
    if (IsFinite(r)) [[likely]]
        return r;
    if (std::isnan(r)) {
        if (!std::isnan(x) && !std::isnan(y)) Meet(Condition::Invalid);
    } else if (IsFinite(x) && IsFinite(y)) {
        Meet(Condition::Overflow);
    }
    return r;
}

}  // namespace

ArithmeticSettingGuard::ArithmeticSettingGuard()
    : state_(g_state), controlWord_(ControlWord()), rounding_(std::fegetround()) {}

ArithmeticSettingGuard::~ArithmeticSettingGuard() {
    SetControlWord(controlWord_);
    std::fesetround(rounding_);
    g_state = state_;
}

void ClearPendingConditions() {
    std::feclearexcept(FE_ALL_EXCEPT);
    g_state.overflow = g_state.invalid = g_state.zeroDivide = false;
}

void InitArithmetic() {
    SetControlWord(kNormalControlWord);
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
    g_state = ArithmeticState{};
}

bool ProcessorInNormalState() {
    return (ControlWord() & kControlWordMask) == (kNormalControlWord & kControlWordMask) &&
           std::fegetround() == FE_TONEAREST &&
           std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO) == 0;
}

namespace detail {

Extended CheckUnfinished(Extended result, Extended x, Extended y) { return Check(result, x, y); }

Extended DivideByZero(Extended x, Extended y) {
    if (x != 0 && IsFinite(x)) Meet(Condition::ZeroDivide);
    return Check(x / y, x, y);
}

Extended SqrtOfNegative(Extended x) {
    Meet(Condition::Invalid);
    return std::sqrt(x);
}

}  // namespace detail

}  // namespace solver
