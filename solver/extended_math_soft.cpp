// The exact <cmath> functions for the software extended type, on the bits.
#include "solver/extended_math.h"

namespace solver {
namespace {

constexpr int kBias = 16383;

// x with the fraction bits below 2^0 cleared, and whether any were set.
Extended Truncated(Extended x, bool& inexact) {
    const int field = x.SignExponent() & 0x7FFF;
    inexact = false;
    if (field == 0x7FFF || field >= kBias + 63) return x;  // NaNs, infinities, integers
    if (field < kBias) {
        inexact = x.Significand() != 0;
        return Extended::FromFields(x.SignExponent() & 0x8000, 0);
    }
    const int fractionBits = 63 - (field - kBias);
    const std::uint64_t mask = (std::uint64_t(1) << fractionBits) - 1;
    inexact = (x.Significand() & mask) != 0;
    return Extended::FromFields(x.SignExponent(), x.Significand() & ~mask);
}

}  // namespace

Extended trunc(Extended x) {
    bool inexact;
    return Truncated(x, inexact);
}

Extended floor(Extended x) {
    bool inexact;
    const Extended t = Truncated(x, inexact);
    return inexact && signbit(x) ? t - 1 : t;
}

Extended ceil(Extended x) {
    bool inexact;
    const Extended t = Truncated(x, inexact);
    if (inexact && !signbit(x)) return t + 1;
    // A negative value above -1 goes to -0.
    return t;
}

Extended round(Extended x) {
    bool inexact;
    const Extended t = Truncated(x, inexact);
    if (!inexact) return t;
    const Extended rest = fabs(x - t);  // exact
    if (rest >= Extended(0.5)) return signbit(x) ? t - 1 : t + 1;
    return t;
}

Extended rint(Extended x) {
    bool inexact;
    const Extended t = Truncated(x, inexact);
    if (!inexact) return t;
    const Extended rest = fabs(x - t);
    const Extended away = signbit(x) ? t - 1 : t + 1;
    if (rest > Extended(0.5)) return away;
    if (rest < Extended(0.5)) return t;
    return fabs(t * Extended(0.5)) == trunc(fabs(t * Extended(0.5))) ? t : away;  // to even
}

Extended ldexp(Extended x, int n) {
    // One rounding: a factor 2^n is exact while n lies within the normal
    // exponents; beyond, the value is scaled in steps that cannot round.
    while (n > 16383) {
        x = x * Extended::FromFields(0x7FFE, std::uint64_t(1) << 63);
        n -= 16383;
        if (isinf(x) || x == 0) return x;
    }
    while (n < -16382) {
        x = x * Extended::FromFields(1, std::uint64_t(1) << 63);
        n += 16382;
        if (x == 0) return x;
    }
    return x * Extended::FromFields(std::uint16_t(kBias + n), std::uint64_t(1) << 63);
}

int ilogb(Extended x) {
    const int field = x.SignExponent() & 0x7FFF;
    if (field == 0x7FFF || (field == 0 && x.Significand() == 0))
        return field ? 0x7FFFFFFF : -0x7FFFFFFF - 1;
    if (field == 0) return 1 - kBias - __builtin_clzll(x.Significand());
    return field - kBias;
}

Extended nextafter(Extended x, Extended toward) {
    if (isnan(x) || isnan(toward)) return x + toward;
    if (x == toward) return toward;
    if (x == 0) {
        const Extended smallest = Extended::FromFields(0, 1);
        return toward > 0 ? smallest : -smallest;
    }
    // One step of the magnitude, up or down, across the field boundaries.
    const bool up = (x < toward) != signbit(x);
    std::uint16_t se = x.SignExponent();
    std::uint64_t m = x.Significand();
    const std::uint16_t sign = se & 0x8000;
    int field = se & 0x7FFF;
    if (field == 0x7FFF)
        return Extended::FromFields(std::uint16_t(sign | 0x7FFE), ~std::uint64_t(0));
    if (up) {
        if (++m == 0) {
            m = std::uint64_t(1) << 63;
            ++field;
        } else if (field == 0 && m == std::uint64_t(1) << 63) {
            field = 1;
        }
    } else if (field != 0 && m == std::uint64_t(1) << 63) {
        --field;
        m = field == 0 ? m - 1 : ~std::uint64_t(0);
    } else {
        --m;
    }
    return Extended::FromFields(std::uint16_t(sign | field), m);
}

}  // namespace solver
