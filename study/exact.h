// Exact values of the study: the rational a coefficient text denotes, the
// square-free split of a radicand, numbers of the shape (p + q·√r)/s (real) or
// (p + q·i·√r)/s (complex), their exact texts and their decimals.
//
// Texts are UTF-8 with the minus sign "−" (U+2212). Examples use ",":
//   ReadExact("0,1", ',') -> 1/10      ReadExact("-2,5E-3", ',') -> -1/400
//   ReadExact(" 5, ", ',') -> 5        ReadExact("1.5", ',') -> nothing
//   SplitSquares(72) -> {6, 2}  (72 = 6² × 2)
//   Surd{3, -1, 5, 2}:  Exact -> "(3 − √5)/2"   Decimal -> "0,381966011250105"
//   Surd{-1, -1, 3, 2, imaginary}: Exact -> "(−1 − i√3)/2"
//   Decimal(1/3) -> "0,333333333333333"   Decimal(10^9864) -> "1E9864"
#pragma once

#include <gmpxx.h>

#include <optional>
#include <string>
#include <string_view>

namespace study {

// The exact value of a text in the syntax of solver::ParseNumber with the
// given separator; nothing when the text does not have that syntax. (Whether
// the extended real overflows is not checked here.)
std::optional<mpq_class> ReadExact(std::string_view text, char separator);

// n = k² × m with m square-free, for n ≥ 1. Fully split when n has at most
// 30 digits; beyond, the square factors found within about 10 ms are taken
// out and m may keep others.
struct SquareSplit {
    mpz_class k, m;
};
SquareSplit SplitSquares(const mpz_class& n);

// (p + q·√r)/s, or (p + q·i·√r)/s when `imaginary`. Normalised: s > 0,
// r ≥ 1 square-free (r = 1 only when imaginary, or when q = 0),
// gcd(p, q, s) = 1.
struct Surd {
    mpz_class p, q, r = 1, s = 1;
    bool imaginary = false;

    bool IsRational() const { return q == 0 || (r == 1 && !imaginary); }
    // The rational value, for IsRational().
    mpq_class Rational() const;
    // Negative, zero or positive; real values only.
    int Sign() const;
    // More than 60 digits in one of its numbers.
    bool TooLong() const;
    // A single term: no sum of a rational and a radical part.
    bool SingleTerm() const { return p == 0 || q == 0; }
};

// u + w·√m (or u + w·i·√m), normalised; m ≥ 1 square-free.
Surd MakeSurd(const mpq_class& u, const mpq_class& w, const mpz_class& m, bool imaginary);
inline Surd MakeSurd(const mpq_class& value) { return MakeSurd(value, 0, 1, false); }

// The exact text: "1 − √2", "(3 − √5)/2", "√3/3", "−2√3", "1/4", "1 − i",
// "−i√2", "(−1 − 3i)/2". LaTeX: "\dfrac{3 - \sqrt{5}}{2}".
std::string ExactText(const Surd&);
std::string ExactLatex(const Surd&);

// The value rounded to 15 significant digits (half away from zero), laid out
// as solver::FormatNumber lays out numbers, with `separator`, "−" for minus,
// at any magnitude: "0,25", "−1,5E-20", "1E9864". A complex value gives
// "−0,5 − 0,866025403784439i".
std::string Decimal(const Surd&, char separator);

// The roots of a·x² + b·x + c = 0 for a ≠ 0: x₁ = (−b − √Δ)/(2a) and
// x₂ = (−b + √Δ)/(2a), complex when Δ < 0, equal when Δ = 0:
//   1, -3, 1 -> Δ = 5, (3 − √5)/2, (3 + √5)/2
//   1, 1, 1  -> Δ = −3, (−1 − i√3)/2, (−1 + i√3)/2
// `split` is the square-free split of |N|·D for Δ = N/D (k = 0 when Δ = 0).
struct Roots {
    mpq_class delta;
    SquareSplit split;
    Surd first, second;
};
Roots RootsOf(const mpq_class& a, const mpq_class& b, const mpq_class& c);

// An integer of at most 15 digits needs no decimal beside it.
bool IsShortInteger(const Surd&);

}  // namespace study
