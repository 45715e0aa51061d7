// The two roots, their error bounds and their certified texts.
//
// Error bounds, with u = 2^-64 the unit roundoff, each as a relative bound on
// |computed − exact| / |exact|, valid while no intermediate result falls below
// the normal range (such equations go to the exact decision):
//
// - Rounded Δ with 3Δ ≥ b·b + |4ac|: |Δ − D| ≤ u(b² + 4|ac|) + u|Δ| ≤ 4.01u·Δ,
//   so √Δ, rounded, is within 3.01u of √D; n adds u, the quotient u: 5.01u.
//   Bound used: 8u.
// - Compensated D' (on coefficients scaled into [0.5, 1)): the products are
//   exact, the difference of the high parts is exact (TwoSum), and the three
//   remaining additions give |D' − D| ≤ 2u·|D'| + 4u²·H, H = b'² + |4a'c'|.
//   √ then errs by at most u·√D' + |D' − D| / √D', which reaches the roots
//   divided by |b'| (|n| ≥ |b|), plus u for n and u for the quotient.
//   Bound used: 4u + 2 · (√ error) / |b'|.
// - Compensated D' ≤ 0: the exact D lies in [0, |D' − D|], the roots within
//   √|D' − D| / |2a| of −b/2a. Bound used: 4u + 2 · √(bound on |D' − D|) / |b'|.
#include "solver/two_roots.h"

#include <cstdint>
#include <limits>

#include "solver/arithmetic.h"
#include "solver/decimal_rounding.h"
#include "solver/exact_root.h"
#include "solver/extended_keys.h"
#include "solver/extended_math.h"

namespace solver {
namespace {

// A root and its relative error bound; a negative bound means none can be
// trusted, 0 that the root is exact.
struct Estimate {
    Extended value;
    Extended bound;
};
constexpr Extended kNoBound = -1;

constexpr Extended kPlainBound = 0x1p-61;      // 8u
constexpr Extended kRoundingsBound = 0x1p-62;  // 4u: n and the quotient, with room
// Beyond this the keys counted from the computed root would have to allow for
// the bound's own effect on the root's magnitude; such roots are decided exactly.
constexpr Extended kLargestUsableBound = 0x1p-34;

bool BelowNormal(Extended x) { return solver::fabs(x) < std::numeric_limits<Extended>::min(); }

// The integer part of 0 ≤ x < 2^64 from its bits (the processor's conversion
// changes the control word twice, which is slow).
std::uint64_t IntegerPart(Extended x) {
    const ExtendedParts p = PartsOf(x);
    const int exponent = int(p.exponentField) - 16383;
    return exponent < 0 ? 0 : p.significand >> (63 - exponent);
}

// The roots from √ of the rounded Δ, with that formula's failures: the ones
// the solve command has always raised.
struct Formula {
    Extended sol1, sol2;
    Extended bound1, bound2;
};

Formula PlainRoots(const DiscriminantSteps& s) {
    Formula f;
    const Extended root = Sqrt(s.delta);
    // An underflowed b·b or a·c lost its relative accuracy.
    const bool exactSteps =
        !(s.b != 0 && BelowNormal(s.bb)) && !(s.a != 0 && s.c != 0 && BelowNormal(s.ac));
    auto bounded = [&](bool underflowed) {
        return exactSteps && !underflowed ? kPlainBound : kNoBound;
    };
    if (s.b != 0) {
        const Extended n = s.b > 0 ? Sub(-s.b, root) : Sub(root, s.b);
        const Extended large = Div(n, Mul(s.a, 2));
        const Extended half = Div(n, 2);
        const Extended small = Div(s.c, half);
        const Extended largeBound = bounded(BelowNormal(large));
        // c = 0 gives the root 0 exactly.
        const Extended smallBound =
            s.c == 0 ? 0 : bounded(BelowNormal(small) || BelowNormal(n) || BelowNormal(half));
        if (s.b > 0) {
            f = {large, small, largeBound, smallBound};
        } else {
            f = {small, large, smallBound, largeBound};
        }
    } else {
        f.sol1 = Div(Sub(-s.b, root), Mul(s.a, 2));
        f.sol2 = Div(Sub(root, s.b), Mul(s.a, 2));
        f.bound1 = bounded(BelowNormal(f.sol1));
        f.bound2 = bounded(BelowNormal(f.sol2));
    }
    return f;
}

// x = m · 2^e with 0.5 ≤ |m| < 1, for finite x ≠ 0, subnormals included.
struct Scaled {
    Extended m;
    int e;
};

Scaled Normalize(Extended x) {
    ExtendedParts p = PartsOf(x);
    int e;
    if (p.exponentField == 0) {
        const int shift = __builtin_clzll(p.significand);
        p.significand <<= shift;
        e = -16381 - shift;
    } else {
        e = int(p.exponentField) - 16382;
    }
    p.exponentField = 16382;
    return {FromParts(p), e};
}

// 2^k for −16382 ≤ k ≤ 16383.
Extended PowerOfTwo(int k) {
    return FromParts({std::uint64_t(1) << 63, std::uint16_t(16383 + k), false});
}

// Veltkamp's split of a 64-bit significand into two halves of 32 bits.
constexpr Extended kSplitter = 4294967297.0;  // 2^32 + 1

void Split(Extended x, Extended& high, Extended& low) {
    const Extended g = kSplitter * x;
    high = g - (g - x);
    low = x - high;
}

// Dekker: x·y = product + error exactly, for factors in [0.5, 1).
void TwoProduct(Extended x, Extended y, Extended& product, Extended& error) {
    Extended xh, xl, yh, yl;
    Split(x, xh, xl);
    Split(y, yh, yl);
    product = x * y;
    error = ((xh * yh - product) + xh * yl + xl * yh) + xl * yl;
}

// Knuth: x + y = sum + error exactly.
void TwoSum(Extended x, Extended y, Extended& sum, Extended& error) {
    sum = x + y;
    const Extended yVirtual = sum - x;
    error = (x - (sum - yVirtual)) + (y - yVirtual);
}

// The compensated discriminant of the scaled coefficients:
// D = d · 2^(2·eb), with its error bound.
struct Compensated {
    Extended d;
    Extended error;
    Scaled b;
    bool usable;
};

Compensated CompensatedDiscriminant(Extended a, Extended b, Extended c) {
    const Scaled sa = Normalize(a), sb = Normalize(b), sc = Normalize(c);
    Compensated out{0, 0, sb, false};
    // The two terms nearly cancel only when their scales are close; the
    // root's scale must also stay well inside the normal range.
    const int k = sa.e + sc.e - 2 * sb.e;
    if (k < -8 || k > 8 || sb.e < -16300) return out;
    Extended ph, pl, th, tl;
    TwoProduct(sb.m, sb.m, ph, pl);
    TwoProduct(sa.m, sc.m, th, tl);
    const Extended scale = PowerOfTwo(k + 2);  // 4 · 2^k, exact
    const Extended qh = th * scale, ql = tl * scale;
    Extended s, e;
    TwoSum(ph, -qh, s, e);
    out.d = s + ((pl - ql) + e);
    out.error = 0x1p-63 * solver::fabs(out.d) + 0x1p-126 * (ph + solver::fabs(qh));
    out.usable = true;
    return out;
}

// Roots from the compensated discriminant, or the plain ones when they
// cannot be had within the range.
void CompensatedRoots(const DiscriminantSteps& s, const Formula& plain, Estimate& first,
                      Estimate& second) {
    first = {plain.sol1, kNoBound};
    second = {plain.sol2, kNoBound};
    const Compensated d = CompensatedDiscriminant(s.a, s.b, s.c);
    if (!d.usable) return;
    const Extended twoA = s.a * 2;  // finite: the plain formula computed it
    const Extended bScale = solver::fabs(d.b.m);
    if (!(d.d > 0)) {
        // No positive discriminant left: both roots are −b/2a.
        const Extended both = -s.b / twoA;
        if (BelowNormal(both)) return;
        const Extended bound = kRoundingsBound + 2 * solver::sqrt(d.error) / bScale;
        first = {both, bound};
        second = {both, bound};
        return;
    }
    const Extended root = solver::sqrt(d.d);
    const Extended rootError = 0x1p-64 * root + d.error / root;
    const Extended sqrtDelta = root * PowerOfTwo(d.b.e);
    if (BelowNormal(sqrtDelta)) return;
    const Extended n = s.b > 0 ? -s.b - sqrtDelta : sqrtDelta - s.b;
    const Extended large = n / twoA;
    const Extended half = n * 0.5;
    const Extended small = s.c / half;
    if (!solver::isfinite(large) || !solver::isfinite(small)) {
        // The plain roots did not overflow; these are no better there.
        processor::ClearOverflow();
        return;
    }
    if (BelowNormal(n) || BelowNormal(half) || BelowNormal(large) || BelowNormal(small)) return;
    const Extended bound = kRoundingsBound + 2 * rootError / bScale;
    if (s.b > 0) {
        first = {large, bound};
        second = {small, bound};
    } else {
        first = {small, bound};
        second = {large, bound};
    }
}

// Whether every extended real from `from` to `to`, two normal values of one
// sign and one binade, has the same text: the texts of the two ends agree
// (FormatNumber only grows with the magnitude within a binade).
bool SameTextWithin(Extended from, Extended to) {
    return RoundTo15Significant(from) == RoundTo15Significant(to);
}

struct Printed {
    Extended value;
    std::string text;
};

Printed Certify(RootChoice choice, const DiscriminantSteps& s, const Estimate& estimate) {
    if (estimate.bound == 0) return {estimate.value, FormatNumber(estimate.value)};
    if (estimate.bound > 0 && estimate.bound < kLargestUsableBound) {
        // Keys of the extended reals within the bound: an ulp is at least
        // 2^-65 of the value on either side, and the two extra keys cover
        // bound² · |root| (the exact root may be that much larger).
        const std::uint64_t units = IntegerPart(estimate.bound * 0x1p65) + 2;
        const ExtendedKey key = Key(estimate.value);
        const ExtendedKey lowKey = key - ExtendedKey(units), highKey = key + ExtendedKey(units);
        const ExtendedParts low = PartsOfKey(lowKey), high = PartsOfKey(highKey);
        const bool normal = low.negative == high.negative && low.exponentField != 0 &&
                            high.exponentField != 0 && low.exponentField != 0x7FFF &&
                            high.exponentField != 0x7FFF;
        if (normal && low.exponentField == high.exponentField) {
            bool settled;
            std::string text = FormatNumberSettled(estimate.value, units, settled);
            if (settled || SameTextWithin(FromParts(low), FromParts(high)))
                return {estimate.value, std::move(text)};
        } else if (normal && (low.exponentField == high.exponentField + 1 ||
                              high.exponentField == low.exponentField + 1)) {
            // Across a power of two: each binade on its own, on either side of
            // the key where the magnitude reaches the power of two. Both ends
            // lie within 2·units of the last value before that key and of the
            // first one from it.
            const ExtendedKey power =
                ExtendedKey(low.exponentField > high.exponentField ? low.exponentField
                                                                   : high.exponentField)
                << 63;
            const ExtendedKey split = low.negative ? -power + 1 : power;
            const Extended below = FromKey(split - 1), from = FromKey(split);
            bool belowSettled, fromSettled;
            std::string text = FormatNumberSettled(below, 2 * units, belowSettled);
            if (FormatNumberSettled(from, 2 * units, fromSettled) == text) {
                const Extended lowEnd = FromParts(low), highEnd = FromParts(high);
                if ((belowSettled || SameTextWithin(lowEnd, below)) &&
                    (fromSettled || SameTextWithin(from, highEnd)))
                    return {estimate.value, std::move(text)};
            }
        }
    }
    // The computed root stays unless its text is not the nearest one's.
    const Extended nearest = NearestRoot(choice, s.a, s.b, s.c, estimate.value);
    std::string text = FormatNumber(nearest);
    if (FormatNumber(estimate.value) == text) return {estimate.value, std::move(text)};
    return {nearest, std::move(text)};
}

}  // namespace

TwoRoots ComputeTwoRoots(const DiscriminantSteps& s) {
    const Formula plain = PlainRoots(s);
    Estimate first{plain.sol1, plain.bound1}, second{plain.sol2, plain.bound2};
    // 3Δ < b·b + |4ac|, scaled so that nothing overflows.
    const bool cancelled = 0.75 * s.delta < 0.25 * s.bb + 0.25 * solver::fabs(s.ac4);
    if (cancelled) CompensatedRoots(s, plain, first, second);
    Printed p1 = Certify(RootChoice::First, s, first);
    Printed p2 = Certify(RootChoice::Second, s, second);
    return {p1.value, p2.value, std::move(p1.text), std::move(p2.text)};
}

}  // namespace solver
