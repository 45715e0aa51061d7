// The two roots of a·x² + b·x + c = 0 when the rounded discriminant is
// positive, and their printed texts.
//
// The roots come from the formula without cancellation: the root whose
// numerator adds −b and ∓√Δ of the same sign is n / 2a, the other c / (n/2).
// Where Δ = b·b − 4·(a·c) cancelled badly (b·b + |4ac| > 64Δ) while b·b or
// a·c was rounded, its rounding error is large next to Δ, so the square root
// is taken of a compensated discriminant instead: b² and 4ac as exact
// double-length products, their difference carried with its error. Elsewhere
// the roots are those of √Δ, bit for bit.
//
// Each printed text is FormatNumber of the extended real nearest to the exact
// root of the equation of the parsed coefficients. A root computed with every
// step exact (small integers, short binary fractions) is printed as it is.
// Every other computed root comes with a bound on its distance to the exact
// root; when the texts of the
// extended reals at both ends of that bound agree, every extended real in
// between has the same text (FormatNumber is monotone within a binade), so
// the nearest one has it too. When they differ, or the bound cannot be
// trusted (an intermediate result below the normal range), the nearest
// extended real is decided exactly (exact_root.h). The stored root is the
// computed one, unless its text is not the nearest one's: then it is the
// nearest extended real.
#pragma once

#include <string>

#include "solver/number_text.h"

namespace solver {

// The coefficients and the discriminant's steps as the solve computed them:
// bb = b·b, ac = a·c, ac4 = (a·c)·4, delta = bb − ac4 > 0, and a ≠ 0.
struct DiscriminantSteps {
    Extended a, b, c, bb, ac, ac4, delta;
};

struct TwoRoots {
    Extended sol1, sol2;  // sol1 has −√Δ in its numerator
    std::string text1, text2;
};

// A computed root and a bound on |root − exact| / |exact|: 0 when every step
// was exact, negative where none can be trusted.
struct BoundedRoot {
    Extended value;
    Extended bound;
};
struct BoundedRoots {
    BoundedRoot sol1, sol2;
};

// The roots as computed, with their bounds, before their texts are certified.
BoundedRoots EstimateTwoRoots(const DiscriminantSteps& steps);

// Raises EOverflow exactly where (−b ∓ √Δ) / (a·2) and c / (n/2), computed
// from the rounded Δ, overflow; nothing else fails.
TwoRoots ComputeTwoRoots(const DiscriminantSteps& steps);

}  // namespace solver
