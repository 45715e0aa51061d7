// Checked operations on extended reals. Every computation of the program goes
// through them, so that the three failing conditions are caught at the
// operation that meets them, before the result is used.
//
// Under the normal setting a failing condition re-establishes the normal
// setting and throws EOverflow, EInvalidOp or EZeroDivide. Under the silent
// setting (used while a text is read) it only records the condition; the
// IEEE result (an infinity or a NaN) is returned. Underflow never fails.
#pragma once

#include "solver/number_text.h"

namespace solver {

enum class ArithmeticMode { Normal, Silent };

struct ArithmeticState {
    ArithmeticMode mode = ArithmeticMode::Normal;
    bool overflow = false;  // pending conditions, recorded under the silent setting
    bool invalid = false;
    bool zeroDivide = false;
    bool operator==(const ArithmeticState&) const = default;
};

// The setting in force, with its pending conditions.
ArithmeticState CurrentArithmetic();
// Puts a setting back (ParseNumber restores its caller's this way).
void RestoreArithmetic(const ArithmeticState& state);
// Forgets every pending condition, recorded or raised in the processor.
void ClearPendingConditions();
// True when the processor itself is in the normal state: round to nearest,
// 64-bit significand, all exceptions masked and no status flag raised.
bool ProcessorInNormalState();

Extended Add(Extended x, Extended y);
Extended Sub(Extended x, Extended y);
Extended Mul(Extended x, Extended y);
Extended Div(Extended x, Extended y);
Extended Sqrt(Extended x);

}  // namespace solver
