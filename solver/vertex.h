// The vertex of the parabola y = a·x² + b·x + c, from the same exact
// arithmetic that certifies the roots: its ordinate is −D / 4a with D the
// exact discriminant b² − 4ac of the parsed coefficients, so that it agrees
// with the roots where Δ, rounded, cancelled.
//
//   VertexOrdinate(1, -3, 2) = -0.25
//   VertexOrdinate(1E-2470, 3E-2475, 2E-2480) = -2.5E-2481 (b² is below the range)
#pragma once

#include "solver/number_text.h"

namespace solver {

// The extended real nearest to (4ac − b²) / 4a, ties to even, subnormals
// included; ±infinity beyond the largest finite value. a ≠ 0, and a, b, c
// finite. Never raises a condition.
Extended VertexOrdinate(Extended a, Extended b, Extended c);

}  // namespace solver
