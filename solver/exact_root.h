// The extended real nearest to a root of a·x² + b·x + c, decided with exact
// arithmetic: for rare equations whose computed root is too close to a
// rounding boundary of its printed text to be trusted as it is.
//
// The root taken is one of the two of the formula: `First` is
// (−b − √(b² − 4ac)) / 2a and `Second` is (−b + √(b² − 4ac)) / 2a, the
// square root and everything else exact. On the half-line where 2a·x + b < 0
// (for `First`; > 0 for `Second`) the polynomial is strictly monotone and
// vanishes only at that root, so the sign of q(μ) at a midpoint μ between two
// neighbouring extended reals tells on which side of μ the root lies; beyond
// the vertex the side follows from the sign of a. Every q(μ) is a sum of
// products of extended reals and is evaluated without rounding.
#pragma once

#include "solver/number_text.h"

namespace solver {

enum class RootChoice { First, Second };

// The extended real nearest to the chosen root, ties to even, searched
// outward from `estimate` (any finite value; a close one is found faster).
// a must not be 0, and b² − 4ac must not be negative (with a negative
// discriminant the search ends near −b/2a). Never fails, never touches the
// arithmetic setting; a root beyond the largest finite value gives that value.
Extended NearestRoot(RootChoice root, Extended a, Extended b, Extended c, Extended estimate);

}  // namespace solver
