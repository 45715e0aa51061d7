// The exact roots of an equation of extended coefficients, with MPFR at a
// precision far beyond what any cancellation can eat, and helpers to read
// and compare decimal texts of roots. Shared by the root tests and the tool
// that writes the table of hard cases.
#pragma once

#include <mpfr.h>

#include <cmath>
#include <string>

#include "support.h"

namespace solver_test {

constexpr mpfr_prec_t kExactPrecision = 1200;

// sol1 = (−b − √D) / 2a and sol2 = (−b + √D) / 2a with D = b² − 4ac exact,
// each through the form without cancellation. D < 0 gives false.
inline bool ExactRootsOf(Extended a, Extended b, Extended c, mpfr_t sol1, mpfr_t sol2) {
    Mp A(a, kExactPrecision), B(b, kExactPrecision), C(c, kExactPrecision);
    Mp d(kExactPrecision), t(kExactPrecision), s(kExactPrecision), n(kExactPrecision);
    Mp twoA(kExactPrecision), large(kExactPrecision), small(kExactPrecision);
    mpfr_mul(d, B, B, MPFR_RNDN);
    mpfr_mul(t, A, C, MPFR_RNDN);
    mpfr_mul_ui(t, t, 4, MPFR_RNDN);
    mpfr_sub(d, d, t, MPFR_RNDN);
    if (mpfr_sgn(d.get()) < 0) return false;
    mpfr_sqrt(s, d, MPFR_RNDN);
    mpfr_mul_ui(twoA, A, 2, MPFR_RNDN);
    if (mpfr_sgn(B.get()) == 0) {
        mpfr_neg(n, s, MPFR_RNDN);
        mpfr_div(sol1, n, twoA, MPFR_RNDN);
        mpfr_div(sol2, s, twoA, MPFR_RNDN);
        return true;
    }
    // n = −b − sign(b)·√D never cancels; the other root is 2c / n.
    mpfr_neg(n, B, MPFR_RNDN);
    if (mpfr_sgn(B.get()) > 0)
        mpfr_sub(n, n, s, MPFR_RNDN);
    else
        mpfr_add(n, n, s, MPFR_RNDN);
    mpfr_div(large, n, twoA, MPFR_RNDN);
    mpfr_mul_ui(small, C, 2, MPFR_RNDN);
    if (mpfr_sgn(n.get()) == 0)
        mpfr_set_zero(small, 1);
    else
        mpfr_div(small, small, n, MPFR_RNDN);
    mpfr_set(sol1, mpfr_sgn(B.get()) > 0 ? large.get() : small.get(), MPFR_RNDN);
    mpfr_set(sol2, mpfr_sgn(B.get()) > 0 ? small.get() : large.get(), MPFR_RNDN);
    return true;
}

// The sign of the exact discriminant b² − 4ac.
inline int ExactDiscriminantSign(Extended a, Extended b, Extended c) {
    Mp A(a, kExactPrecision), B(b, kExactPrecision), C(c, kExactPrecision), d(kExactPrecision),
        t(kExactPrecision);
    mpfr_mul(d, B, B, MPFR_RNDN);
    mpfr_mul(t, A, C, MPFR_RNDN);
    mpfr_mul_ui(t, t, 4, MPFR_RNDN);
    mpfr_sub(d, d, t, MPFR_RNDN);
    return mpfr_sgn(d.get());
}

// A root written with 40 significant digits ("1.234...e-5"), enough to fix
// its nearest extended real in every case of the table (the tool checks it).
inline std::string FortyDigits(mpfr_srcptr x) {
    char buffer[128];
    mpfr_snprintf(buffer, sizeof buffer, "%.39Re", x);
    return buffer;
}

// The extended real nearest to a decimal text written with ".".
inline Extended NearestToDecimal(const std::string& text) {
    Mp x(kExactPrecision);
    mpfr_set_str(x, text.c_str(), 10, MPFR_RNDN);
    return Nearest(x);
}

// The roots as the solve command computed them from √ of the rounded Δ
// alone (before the compensated discriminant), with the same single
// roundings: the formula without cancellation. False unless a ≠ 0 and Δ > 0.
inline bool PreviousRoots(Extended a, Extended b, Extended c, Extended& sol1, Extended& sol2) {
    const Extended bb = b * b, ac4 = (a * c) * 4, delta = bb - ac4;
    if (!(delta > 0) || a == 0) return false;
    const Extended root = solver::sqrt(delta);
    if (b > 0) {
        const Extended n = -b - root;
        sol1 = n / (a * 2);
        sol2 = c / (n / 2);
    } else if (b < 0) {
        const Extended n = root - b;
        sol2 = n / (a * 2);
        sol1 = c / (n / 2);
    } else {
        sol1 = (-b - root) / (a * 2);
        sol2 = (root - b) / (a * 2);
    }
    return true;
}

}  // namespace solver_test
