// The two roots, their error bounds and their certified texts.
//
// Error bounds, with u = 2^-64 the unit roundoff, each as a relative bound on
// |computed − exact| / |exact|, valid while no intermediate result falls below
// the normal range (such equations go to the exact decision):
//
// - Rounded Δ with b·b and a·c exact: |Δ − D| ≤ u|Δ|, so √Δ, rounded, is
//   within 1.51u of √D; n adds u, the quotient u. Bound used: 8u.
// - Rounded Δ otherwise, with ρ = (b·b + |4ac|) / Δ ≤ 64:
//   |Δ − D| ≤ u(b² + 4|ac|) + u|Δ| ≤ 1.0001u(1 + ρ)·Δ; √ halves that and adds
//   u, n and the quotient add u each. Bound used: u(0.55(1 + ρ) + 4).
// - Every step exact (products, Δ, √Δ, n and the quotients): bound 0.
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

constexpr Extended kNoBound = -1;

constexpr Extended kPlainBound = 0x1p-61;      // 8u
constexpr Extended kRoundingsBound = 0x1p-62;  // 4u: n and the quotient, with room
// Beyond this the keys counted from the computed root would have to allow for
// the bound's own effect on the root's magnitude; such roots are decided exactly.
constexpr Extended kLargestUsableBound = 0x1p-34;

[[gnu::always_inline]] inline bool BelowNormal(Extended x) {
    return solver::fabs(x) < std::numeric_limits<Extended>::min();
}

// The integer part of 0 ≤ x < 2^64 from its bits (the processor's conversion
// changes the control word twice, which is slow).
std::uint64_t IntegerPart(Extended x) {
    const ExtendedParts p = PartsOf(x);
    const int exponent = int(p.exponentField) - 16383;
    return exponent < 0 ? 0 : p.significand >> (63 - exponent);
}

// The number of significant bits of x: from its leading bit to its last set
// bit (0 for 0). A product of x and y is exact when these add up to at most
// 64 and it stays in the normal range. By reference, so that a value in
// memory is read there, not stored again first.
[[gnu::always_inline]] inline int SignificantBits(const Extended& x) {
    const std::uint64_t significand = PartsOf(x).significand;
    return significand == 0 ? 0 : 64 - __builtin_ctzll(significand);
}

[[gnu::always_inline]] inline bool ExactProduct(const Extended& x, const Extended& y,
                                                const Extended& product) {
    return x == 0 || y == 0 ||
           (SignificantBits(x) + SignificantBits(y) <= 64 && !BelowNormal(product));
}

// Whether x + y, computed as sum, was exact.
[[gnu::always_inline]] inline bool ExactSum(Extended x, Extended y, Extended sum) {
    const Extended yVirtual = sum - x;
    return (x - (sum - yVirtual)) + (y - yVirtual) == 0;
}

// Whether the quotient q = n / d, computed, is exact: q·d is then exact and
// gives n back.
[[gnu::always_inline]] inline bool ExactQuotient(const Extended& n, const Extended& d,
                                                 const Extended& q) {
    return SignificantBits(q) + SignificantBits(d) <= 64 && !BelowNormal(q) && q * d == n;
}

// The roots from √ of the rounded Δ, with that formula's failures: the ones
// the solve command has always raised.
struct Formula {
    Extended sol1, sol2;
    Extended bound1, bound2;
};

// The relative bound of the roots of √Δ, or kNoBound where Δ cancelled too
// much for it (H = b·b + |4ac| over 64 Δ) and the compensated discriminant
// takes over. With both products exact Δ is rounded once and the bound is
// 8u whatever the cancellation; otherwise |Δ − D| ≤ 1.0001u(Δ + H), √
// halves that relative error and adds u, n and the quotient add u each:
// u·(0.5003·(1 + H/Δ) + 3.0003) within ρ = H/Δ ≤ 64; the bound used keeps
// room for the rounding of H/Δ itself.
Extended PlainBound(const DiscriminantSteps& s, bool exactProducts) {
    if (exactProducts) return kPlainBound;
    const Extended quarterDelta = 0.25 * s.delta;
    const Extended quarterH = 0.25 * s.bb + 0.25 * solver::fabs(s.ac4);
    if (BelowNormal(quarterDelta) || quarterH * 0x1p-6 > quarterDelta) return kNoBound;
    return 0x1p-64 * (0.55 * (1 + quarterH / quarterDelta) + 4);
}

Formula PlainRoots(const DiscriminantSteps& s, bool exactProducts, Extended plainBound) {
    Formula f;
    const Extended root = Sqrt(s.delta);
    // An underflowed b·b or a·c lost its relative accuracy.
    const bool exactSteps =
        !(s.b != 0 && BelowNormal(s.bb)) && !(s.a != 0 && s.c != 0 && BelowNormal(s.ac));
    auto bounded = [&](bool underflowed) {
        return exactSteps && !underflowed ? plainBound : kNoBound;
    };
    // Every step exact: Δ, its square root, the numerators and the quotients.
    const bool exactRoot = exactProducts && ExactSum(s.bb, -s.ac4, s.delta) &&
                           SignificantBits(root) <= 32 && root * root == s.delta;
    const Extended twoA = Mul(s.a, 2);
    if (s.b != 0) {
        const Extended n = s.b > 0 ? Sub(-s.b, root) : Sub(root, s.b);
        const Extended large = Div(n, twoA);
        const Extended half = n * 0.5;  // n / 2, the same value, without a division
        const Extended small = Div(s.c, half);
        const bool exactN =
            exactRoot && (s.b > 0 ? ExactSum(-s.b, -root, n) : ExactSum(root, -s.b, n));
        Extended largeBound = bounded(BelowNormal(large));
        if (largeBound > 0 && exactN && ExactQuotient(n, twoA, large)) largeBound = 0;
        // c = 0 gives the root 0 exactly.
        Extended smallBound =
            s.c == 0 ? 0 : bounded(BelowNormal(small) || BelowNormal(n) || BelowNormal(half));
        if (smallBound > 0 && exactN && ExactQuotient(s.c, half, small)) smallBound = 0;
        if (s.b > 0) {
            f = {large, small, largeBound, smallBound};
        } else {
            f = {small, large, smallBound, largeBound};
        }
    } else {
        f.sol1 = Div(Sub(-s.b, root), twoA);
        f.sol2 = Div(Sub(root, s.b), twoA);
        f.bound1 = bounded(BelowNormal(f.sol1));
        f.bound2 = bounded(BelowNormal(f.sol2));
        if (exactRoot && f.bound1 > 0 && ExactQuotient(-root, twoA, f.sol1)) f.bound1 = 0;
        if (exactRoot && f.bound2 > 0 && ExactQuotient(root, twoA, f.sol2)) f.bound2 = 0;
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

// Dekker: x·y = product + error exactly, while the product and its error
// stay in the normal range.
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

// The compensated discriminant D = d · 2^(2·eb), with its error bound: of
// the coefficients scaled into [0.5, 1), b = m · 2^eb, or of the coefficients
// themselves (eb taken as 0) where they need no scaling.
struct Compensated {
    Extended d;
    Extended error;
    Scaled b;
    bool usable;
};

// The exponent e of x = m · 2^e, 0.5 ≤ |m| < 1, for finite x ≠ 0.
int BinaryExponent(const Extended& x) {
    const ExtendedParts p = PartsOf(x);
    if (p.exponentField == 0) return -16381 - __builtin_clzll(p.significand);
    return int(p.exponentField) - 16382;
}

// Coefficients of at most this binary exponent in magnitude need no scaling:
// their products, and the products' errors, stay well inside the normal range.
constexpr int kUnscaledExponents = 4000;

Compensated CompensatedDiscriminant(Extended a, Extended b, Extended c) {
    // Without b (or a or c) the two terms cannot cancel; exponents need x ≠ 0.
    if (a == 0 || b == 0 || c == 0) return {0, 0, {0, 0}, false};
    const int ea = BinaryExponent(a), eb = BinaryExponent(b), ec = BinaryExponent(c);
    Compensated out{0, 0, {b, 0}, false};
    // The two terms nearly cancel only when their scales are close; the
    // root's scale must also stay well inside the normal range.
    const int k = ea + ec - 2 * eb;
    if (k < -8 || k > 8 || eb < -16300) return out;
    const auto inRange = [](int e) { return e >= -kUnscaledExponents && e <= kUnscaledExponents; };
    Extended ph, pl, qh, ql;
    if (inRange(ea) && inRange(eb) && inRange(ec)) {
        // The same operations as on the scaled coefficients below, scaled by
        // the exact power 2^(2·eb): the same values, bit for bit, scaled.
        Extended th, tl;
        TwoProduct(b, b, ph, pl);
        TwoProduct(a, c, th, tl);
        qh = th * 4;
        ql = tl * 4;
    } else {
        const Scaled sa = Normalize(a), sb = Normalize(b), sc = Normalize(c);
        out.b = sb;
        Extended th, tl;
        TwoProduct(sb.m, sb.m, ph, pl);
        TwoProduct(sa.m, sc.m, th, tl);
        const Extended scale = PowerOfTwo(k + 2);  // 4 · 2^k, exact
        qh = th * scale;
        ql = tl * scale;
    }
    Extended s, e;
    TwoSum(ph, -qh, s, e);
    out.d = s + ((pl - ql) + e);
    out.error = 0x1p-63 * solver::fabs(out.d) + 0x1p-126 * (ph + solver::fabs(qh));
    out.usable = true;
    return out;
}

// Roots from the compensated discriminant, or the plain ones when they
// cannot be had within the range.
void CompensatedRoots(const DiscriminantSteps& s, const Formula& plain, BoundedRoot& first,
                      BoundedRoot& second) {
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
    const Extended sqrtDelta = d.b.e == 0 ? root : root * PowerOfTwo(d.b.e);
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

// The root to store for an estimate whose text was not certified within one
// binade, its text in `text`: across a power of two each binade on its own,
// and otherwise the nearest extended real decided exactly.
[[gnu::noinline]] Extended CertifyFurther(RootChoice choice, const DiscriminantSteps& s,
                                          const BoundedRoot& estimate, std::uint64_t units,
                                          std::string& text) {
    if (units != 0) {
        const ExtendedKey key = Key(estimate.value);
        const ExtendedParts low = PartsOfKey(key - ExtendedKey(units)),
                            high = PartsOfKey(key + ExtendedKey(units));
        const bool normal = low.negative == high.negative && low.exponentField != 0 &&
                            high.exponentField != 0 && low.exponentField != 0x7FFF &&
                            high.exponentField != 0x7FFF;
        if (normal && low.exponentField == high.exponentField) {
            if (text.empty()) text = FormatNumber(estimate.value);  // not yet written
            if (SameTextWithin(FromParts(low), FromParts(high))) return estimate.value;
        } else if (normal && (low.exponentField == high.exponentField + 1 ||
                              high.exponentField == low.exponentField + 1)) {
            // On either side of the key where the magnitude reaches the power
            // of two. Both ends lie within 2·units of the last value before
            // that key and of the first one from it.
            const ExtendedKey power =
                ExtendedKey(low.exponentField > high.exponentField ? low.exponentField
                                                                   : high.exponentField)
                << 63;
            const ExtendedKey split = low.negative ? -power + 1 : power;
            const Extended below = FromKey(split - 1), from = FromKey(split);
            bool belowSettled, fromSettled;
            text = FormatNumberSettled(below, 2 * units, belowSettled);
            if (FormatNumberSettled(from, 2 * units, fromSettled) == text) {
                const Extended lowEnd = FromParts(low), highEnd = FromParts(high);
                if ((belowSettled || SameTextWithin(lowEnd, below)) &&
                    (fromSettled || SameTextWithin(from, highEnd)))
                    return estimate.value;
            }
        }
    }
    // The computed root stays unless its text is not the nearest one's.
    const Extended nearest = NearestRoot(choice, s.a, s.b, s.c, estimate.value);
    text = FormatNumber(nearest);
    if (nearest == estimate.value || FormatNumber(estimate.value) == text) return estimate.value;
    return nearest;
}

// The root to store for an estimate, its certified text in `text`.
Extended Certify(RootChoice choice, const DiscriminantSteps& s, const BoundedRoot& estimate,
                 std::string& text) {
    if (estimate.bound == 0) {
        text = FormatNumber(estimate.value);
        return estimate.value;
    }
    if (!(estimate.bound > 0 && estimate.bound < kLargestUsableBound))
        return CertifyFurther(choice, s, estimate, 0, text);
    // Keys of the extended reals within the bound: an ulp is at least 2^-65
    // of the value on either side, and the two extra keys cover
    // bound² · |root| (the exact root may be that much larger). Within the
    // binade of the root, the first scaling of its text tells at once
    // whether they all share it.
    const std::uint64_t units = IntegerPart(estimate.bound * 0x1p65) + 2;
    const ExtendedParts p = PartsOf(estimate.value);
    const std::uint64_t fraction = p.significand & kLowSignificandBits;
    if (fraction >= units && fraction + units <= kLowSignificandBits) {
        bool settled;
        text = FormatNumberSettled(estimate.value, units, settled);
        if (settled) return estimate.value;
    }
    return CertifyFurther(choice, s, estimate, units, text);
}

}  // namespace

BoundedRoots EstimateTwoRoots(const DiscriminantSteps& s) {
    const bool exactProducts = ExactProduct(s.b, s.b, s.bb) && ExactProduct(s.a, s.c, s.ac);
    const Extended plainBound = PlainBound(s, exactProducts);
    const Formula plain = PlainRoots(s, exactProducts, plainBound);
    BoundedRoots roots{{plain.sol1, plain.bound1}, {plain.sol2, plain.bound2}};
    if (plainBound < 0) CompensatedRoots(s, plain, roots.sol1, roots.sol2);
    return roots;
}

TwoRoots ComputeTwoRoots(const DiscriminantSteps& s) {
    const BoundedRoots estimates = EstimateTwoRoots(s);
    TwoRoots roots;
    roots.sol1 = Certify(RootChoice::First, s, estimates.sol1, roots.text1);
    roots.sol2 = Certify(RootChoice::Second, s, estimates.sol2, roots.text2);
    return roots;
}

}  // namespace solver
