// The <cmath> functions the program uses on extended reals, under their
// <cmath> names, with the same results on every architecture: the exact ones
// (fabs, floor, ldexp, nextafter, ...) are the IEEE operations, on the
// processor where the type is long double; log10, pow and hypot are computed
// here from the four operations and √, each rounded as the type rounds, so
// that they too give the same bits everywhere.
//   solver::log10(1000) -> 3 exactly      solver::pow(10, -3) -> 10^-3 as ScaleByPowerOfTen
//   solver::pow(0.8, 0.5) -> 0.894427190999915878...
#pragma once

#include <cmath>

#include "solver/extended.h"

namespace solver {

#if defined(DAZUDOZUV_SOFT_EXTENDED)

inline Extended fabs(Extended x) {
    return Extended::FromFields(x.SignExponent() & 0x7FFF, x.Significand());
}
inline Extended sqrt(Extended x) { return SquareRoot(x); }
inline bool isnan(Extended x) { return x.IsNaN(); }
inline bool isinf(Extended x) {
    return (x.SignExponent() & 0x7FFF) == 0x7FFF && x.Significand() == std::uint64_t(1) << 63;
}
inline bool isfinite(Extended x) { return x.IsFinite(); }
inline bool signbit(Extended x) { return (x.SignExponent() & 0x8000) != 0; }
Extended floor(Extended x);
Extended ceil(Extended x);
Extended trunc(Extended x);
Extended round(Extended x);  // halves away from zero
Extended rint(Extended x);   // halves to even
Extended ldexp(Extended x, int n);
int ilogb(Extended x);
Extended nextafter(Extended x, Extended toward);

#else

inline Extended fabs(Extended x) { return __builtin_fabsl(x); }
inline Extended sqrt(Extended x) { return __builtin_sqrtl(x); }
inline bool isnan(Extended x) { return __builtin_isnan(x); }
inline bool isinf(Extended x) { return __builtin_isinf(x); }
inline bool isfinite(Extended x) { return __builtin_fabsl(x) <= __LDBL_MAX__; }
inline bool signbit(Extended x) { return __builtin_signbit(x); }
inline Extended floor(Extended x) { return std::floor(x); }
inline Extended ceil(Extended x) { return std::ceil(x); }
inline Extended trunc(Extended x) { return std::trunc(x); }
inline Extended round(Extended x) { return std::round(x); }
inline Extended rint(Extended x) { return std::rint(x); }
inline Extended ldexp(Extended x, int n) { return std::ldexp(x, n); }
inline int ilogb(Extended x) { return std::ilogb(x); }
inline Extended nextafter(Extended x, Extended toward) { return std::nextafter(x, toward); }

#endif

Extended log10(Extended x);
Extended pow(Extended x, Extended y);
Extended hypot(Extended x, Extended y);

}  // namespace solver
