// The arithmetic setting. Conditions are detected by inspecting each result:
// an infinity from finite operands is an overflow, a NaN from non-NaN operands
// an invalid operation. Processor traps stay masked, so the window toolkit's
// own floating-point code never traps.
#include "solver/arithmetic.h"

#include "solver/failures.h"

namespace solver {
namespace {

using detail::IsFinite;

ArithmeticState& g_state = detail::g_arithmetic;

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
    if (solver::isnan(r)) {
        if (!solver::isnan(x) && !solver::isnan(y)) Meet(Condition::Invalid);
    } else if (IsFinite(x) && IsFinite(y)) {
        Meet(Condition::Overflow);
    }
    return r;
}

}  // namespace

ArithmeticSettingGuard::ArithmeticSettingGuard() : state_(g_state), processor_(processor::Save()) {}

ArithmeticSettingGuard::~ArithmeticSettingGuard() {
    processor::Restore(processor_);
    g_state = state_;
}

void ClearPendingConditions() {
    processor::ClearConditions();
    g_state.overflow = g_state.invalid = g_state.zeroDivide = false;
}

void InitArithmetic() {
    processor::SetNormal();
    g_state = ArithmeticState{};
}

bool ProcessorInNormalState() { return processor::IsNormal(); }

namespace detail {

Extended CheckUnfinished(Extended result, Extended x, Extended y) { return Check(result, x, y); }

Extended DivideByZero(Extended x, Extended y) {
    if (x != 0 && IsFinite(x)) Meet(Condition::ZeroDivide);
    return Check(x / y, x, y);
}

Extended SqrtOfNegative(Extended x) {
    Meet(Condition::Invalid);
    return solver::sqrt(x);
}

}  // namespace detail

}  // namespace solver
