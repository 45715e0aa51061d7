#include "solver/failures.h"

#include "solver/texts.h"

namespace solver {

EInvalidOp::EInvalidOp() : EMathError(texts::kInvalidOp) {}
EZeroDivide::EZeroDivide() : EMathError(texts::kZeroDivide) {}
EOverflow::EOverflow() : EMathError(texts::kOverflow) {}

}  // namespace solver
