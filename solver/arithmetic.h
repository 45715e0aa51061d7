// Checked operations on extended reals. Every computation of the program goes
// through them, so that the three failing conditions are caught at the
// operation that meets them, before the result is used.
//
// Under the normal setting a failing condition re-establishes the normal
// setting and throws EOverflow, EInvalidOp or EZeroDivide. Under the silent
// setting (used while a text is read) it only records the condition; the
// IEEE result (an infinity or a NaN) is returned. Underflow never fails.
#pragma once

#include "solver/extended_math.h"
#include "solver/number_text.h"
#include "solver/processor.h"

namespace solver {

enum class ArithmeticMode : unsigned char { Normal, Silent };

struct ArithmeticState {
    ArithmeticMode mode = ArithmeticMode::Normal;
    bool overflow = false;  // pending conditions, recorded under the silent setting
    bool invalid = false;
    bool zeroDivide = false;
    bool operator==(const ArithmeticState&) const = default;
};

namespace detail {
inline ArithmeticState g_arithmetic;  // one setting for the whole (single-threaded) process
}

// The setting in force, with its pending conditions.
inline ArithmeticState CurrentArithmetic() { return detail::g_arithmetic; }
// Puts a setting back (ParseNumber restores its caller's this way).
inline void RestoreArithmetic(const ArithmeticState& state) { detail::g_arithmetic = state; }
// Saves the whole setting, the processor's control word and rounding mode
// included, and puts it back when it goes out of scope: for code that runs
// foreign code, such as the window toolkit creating a window.
class ArithmeticSettingGuard {
public:
    ArithmeticSettingGuard();
    ~ArithmeticSettingGuard();
    ArithmeticSettingGuard(const ArithmeticSettingGuard&) = delete;
    ArithmeticSettingGuard& operator=(const ArithmeticSettingGuard&) = delete;

private:
    ArithmeticState state_;
    processor::Setting processor_;
};

// Forgets every pending condition, recorded or raised in the processor.
void ClearPendingConditions();
// True when the processor itself is in the normal state: round to nearest,
// 64-bit significand, all exceptions masked, and none of the three failing
// conditions (overflow, invalid, division by zero) raised in its status.
// Inexact, underflow and denormal flags are ordinary and not looked at.
bool ProcessorInNormalState();

namespace detail {
// The rare paths: a result that is not finite, or a division by zero.
Extended CheckUnfinished(Extended result, Extended x, Extended y);
Extended DivideByZero(Extended x, Extended y);
Extended SqrtOfNegative(Extended x);

inline bool IsFinite(Extended x) { return solver::isfinite(x); }
}  // namespace detail

inline Extended Add(Extended x, Extended y) {
    const Extended r = x + y;
    return detail::IsFinite(r) ? r : detail::CheckUnfinished(r, x, y);
}
inline Extended Sub(Extended x, Extended y) {
    const Extended r = x - y;
    return detail::IsFinite(r) ? r : detail::CheckUnfinished(r, x, y);
}
inline Extended Mul(Extended x, Extended y) {
    const Extended r = x * y;
    return detail::IsFinite(r) ? r : detail::CheckUnfinished(r, x, y);
}
inline Extended Div(Extended x, Extended y) {
    if (y == 0) [[unlikely]]
        return detail::DivideByZero(x, y);
    const Extended r = x / y;
    return detail::IsFinite(r) ? r : detail::CheckUnfinished(r, x, y);
}
inline Extended Sqrt(Extended x) {
    if (x < 0) [[unlikely]]
        return detail::SqrtOfNegative(x);
    return solver::sqrt(x);
}

}  // namespace solver
