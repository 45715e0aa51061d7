// log10, pow and hypot from the four operations and √, in a fixed order, so
// that they give the same bits wherever the extended type does. Accurate to
// a few units in the last place, exact where the curve needs exactness:
// log10 of a power of ten and pow of 10 to an integer.
#include "solver/extended_math.h"

#include "solver/number_text.h"

namespace solver {
namespace {

// ln 2 in two parts: the high part has 32 bits, so e · kLn2High is exact for
// every binary exponent e of the format.
const Extended kLn2High = FromFields(0x3FFE, 0xB17217F700000000u);
const Extended kLn2Low = FromFields(0x3FDE, 0xD1CF79ABC9E3B398u);  // ln 2 − kLn2High
const Extended kLog10E = FromFields(0x3FFD, 0xDE5BD8A937287195u);  // 1/ln 10
const Extended kSqrtHalf = FromFields(0x3FFE, 0xB504F333F9DE6484u);

// ln x for finite x > 0: x = m · 2^e with √½ ≤ m < √2, and
// ln m = 2·atanh(t) = 2t(1 + t²/3 + t⁴/5 + ...) with t = (m − 1)/(m + 1).
Extended Ln(Extended x) {
    const int e0 = ilogb(x);
    Extended m = ldexp(x, -e0);  // [1, 2)
    int e = e0;
    if (m * kSqrtHalf > 1) {
        m = m * Extended(0.5);
        ++e;
    }
    const Extended t = (m - 1) / (m + 1);
    const Extended z = t * t;
    Extended series = 0;
    for (int k = 31; k >= 1; k -= 2) series = Extended(1) / Extended(k) + z * series;
    const Extended lnM = 2 * t * series;
    return Extended(e) * kLn2High + (Extended(e) * kLn2Low + lnM);
}

// e^x: x = k·ln 2 + r with |r| ≤ ½ ln 2, e^r from its Taylor series.
Extended Exp(Extended x) {
    if (isnan(x)) return x;
    if (x > 11357) return ldexp(Extended(1), 16384);  // beyond the range
    if (x < -11400) return 0;
    const Extended k = rint(x / (kLn2High + kLn2Low));
    const Extended r = (x - k * kLn2High) - k * kLn2Low;
    Extended sum = 1;
    for (int n = 24; n >= 1; --n) sum = 1 + r * sum / Extended(n);
    return ldexp(sum, int(static_cast<std::int64_t>(k)));
}

bool IsInteger(Extended y) { return isfinite(y) && floor(y) == y; }

// x^n for an integer n by squaring; 10^n through the scaling tables.
Extended IntegerPower(Extended x, Extended n) {
    if (x == 10 && fabs(n) < 100000)
        return ScaleByPowerOfTen(1, std::int32_t(static_cast<std::int64_t>(n)));
    const bool negative = n < 0;
    Extended e = fabs(n);
    Extended result = 1, base = x;
    while (e > 0 && isfinite(result)) {
        const Extended half = floor(e * Extended(0.5));
        if (e != 2 * half) result = result * base;
        base = base * base;
        e = half;
    }
    return negative ? 1 / result : result;
}

}  // namespace

Extended log10(Extended x) {
    if (isnan(x)) return x;
    if (x < 0) return FromFields(0xFFFF, 0xC000000000000000u);  // NaN
    if (x == 0) return -FromFields(0x7FFF, 0x8000000000000000u);
    if (isinf(x)) return x;
    const Extended result = Ln(x) * kLog10E;
    // A power of ten gives its exponent exactly.
    const Extended n = rint(result);
    if (fabs(result - n) < Extended(1e-9) &&
        ScaleByPowerOfTen(1, std::int32_t(static_cast<std::int64_t>(n))) == x)
        return n;
    return result;
}

Extended pow(Extended x, Extended y) {
    if (y == 0) return 1;
    if (isnan(x) || isnan(y)) return x + y;
    if (IsInteger(y) && fabs(y) < Extended(0x1p31)) return IntegerPower(x, y);
    if (x < 0) return FromFields(0xFFFF, 0xC000000000000000u);  // NaN: no real power
    if (x == 0) return y > 0 ? Extended(0) : FromFields(0x7FFF, 0x8000000000000000u);
    if (isinf(x)) return y > 0 ? x : Extended(0);
    return Exp(y * Ln(x));
}

Extended hypot(Extended x, Extended y) {
    x = fabs(x);
    y = fabs(y);
    if (isinf(x) || isinf(y)) return FromFields(0x7FFF, 0x8000000000000000u);
    if (isnan(x) || isnan(y)) return x + y;
    const Extended big = x > y ? x : y, small = x > y ? y : x;
    if (big == 0) return 0;
    const Extended r = small / big;
    return big * sqrt(1 + r * r);
}

}  // namespace solver
