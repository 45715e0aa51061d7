// Exact signs of a·μ² + b·μ + c and 2a·μ + b, with μ the midpoint between
// two neighbouring extended reals. Every quantity is a dyadic rational
// m · 2^e, m a big integer: the terms are aligned on the smallest exponent and
// added exactly. The exponents of the three terms may lie some 100,000 bits
// apart, so the aligned integers have up to a few thousand limbs; this path
// runs only for the rare roots that the fast check cannot settle.
#include "solver/exact_root.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "solver/extended_keys.h"
#include "solver/wide.h"

namespace solver {
namespace {

// (−1)^negative · magnitude · 2^exponent; magnitude little-endian, no high
// zero limbs (zero has none at all).
struct Dyadic {
    bool negative = false;
    std::vector<std::uint64_t> magnitude;
    std::int64_t exponent = 0;
};

void Trim(std::vector<std::uint64_t>& m) {
    while (!m.empty() && m.back() == 0) m.pop_back();
}

// The value whose key magnitude and sign are given by `parts`, exactly.
Dyadic FromKeyParts(const ExtendedParts& p) {
    Dyadic d;
    d.negative = p.negative;
    if (p.significand != 0) d.magnitude.push_back(p.significand);
    const int field =
        p.exponentField == 0 ? 1 : p.exponentField;  // subnormals share field 1's scale
    d.exponent = std::int64_t(field) - 16383 - 63;
    return d;
}

Dyadic FromValue(Extended x) { return FromKeyParts(PartsOfKey(Key(x))); }

Dyadic Multiply(const Dyadic& x, const Dyadic& y) {
    Dyadic r;
    if (x.magnitude.empty() || y.magnitude.empty()) return r;
    r.negative = x.negative != y.negative;
    r.exponent = x.exponent + y.exponent;
    r.magnitude.assign(x.magnitude.size() + y.magnitude.size(), 0);
    for (std::size_t i = 0; i < x.magnitude.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < y.magnitude.size(); ++j) {
            U128 t = Multiply64(x.magnitude[i], y.magnitude[j]);
            t = Add(Add(t, U128{0, r.magnitude[i + j]}), U128{0, carry});
            r.magnitude[i + j] = t.lo;
            carry = t.hi;
        }
        r.magnitude[i + y.magnitude.size()] = carry;
    }
    Trim(r.magnitude);
    return r;
}

std::vector<std::uint64_t> ShiftedLeft(const std::vector<std::uint64_t>& m, std::int64_t bits) {
    const std::size_t limbs = std::size_t(bits / 64);
    const unsigned rest = unsigned(bits % 64);
    std::vector<std::uint64_t> out(limbs + m.size() + 1, 0);
    for (std::size_t i = 0; i < m.size(); ++i) {
        out[limbs + i] |= m[i] << rest;
        if (rest != 0) out[limbs + i + 1] |= m[i] >> (64 - rest);
    }
    Trim(out);
    return out;
}

int CompareMagnitudes(const std::vector<std::uint64_t>& x, const std::vector<std::uint64_t>& y) {
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    for (std::size_t i = x.size(); i-- > 0;)
        if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
    return 0;
}

// x + y for magnitudes, and x − y for x ≥ y.
std::vector<std::uint64_t> AddMagnitudes(const std::vector<std::uint64_t>& x,
                                         const std::vector<std::uint64_t>& y) {
    std::vector<std::uint64_t> out(std::max(x.size(), y.size()) + 1, 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        const U128 t = Add(Add(U128{0, i < x.size() ? x[i] : 0}, U128{0, i < y.size() ? y[i] : 0}),
                           U128{0, carry});
        out[i] = t.lo;
        carry = t.hi;
    }
    out.back() = carry;
    Trim(out);
    return out;
}

std::vector<std::uint64_t> SubtractMagnitudes(const std::vector<std::uint64_t>& x,
                                              const std::vector<std::uint64_t>& y) {
    std::vector<std::uint64_t> out(x.size(), 0);
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const std::uint64_t yi = i < y.size() ? y[i] : 0;
        const std::uint64_t d = x[i] - yi - borrow;
        borrow = (x[i] < yi || (x[i] == yi && borrow)) ? 1 : 0;
        out[i] = d;
    }
    Trim(out);
    return out;
}

Dyadic Add(const Dyadic& x, const Dyadic& y) {
    if (x.magnitude.empty()) return y;
    if (y.magnitude.empty()) return x;
    const std::int64_t exponent = std::min(x.exponent, y.exponent);
    const std::vector<std::uint64_t> mx = ShiftedLeft(x.magnitude, x.exponent - exponent);
    const std::vector<std::uint64_t> my = ShiftedLeft(y.magnitude, y.exponent - exponent);
    Dyadic r;
    r.exponent = exponent;
    if (x.negative == y.negative) {
        r.negative = x.negative;
        r.magnitude = AddMagnitudes(mx, my);
    } else if (CompareMagnitudes(mx, my) >= 0) {
        r.negative = x.negative;
        r.magnitude = SubtractMagnitudes(mx, my);
    } else {
        r.negative = y.negative;
        r.magnitude = SubtractMagnitudes(my, mx);
    }
    return r;
}

int Sign(const Dyadic& x) { return x.magnitude.empty() ? 0 : x.negative ? -1 : 1; }

// The midpoint between the extended reals of keys k and k + 1 (the one above
// the largest finite value counts as 2^16384, where rounding overflows).
Dyadic MidpointAbove(ExtendedKey k) {
    Dyadic sum = Add(FromKeyParts(PartsOfKey(k)), FromKeyParts(PartsOfKey(k + 1)));
    sum.exponent -= 1;
    return sum;
}

class Equation {
public:
    Equation(RootChoice root, Extended a, Extended b, Extended c)
        : root_(root), aPositive_(a > 0), a_(FromValue(a)), b_(FromValue(b)), c_(FromValue(c)) {}

    // The sign of (root − μ) for the midpoint μ above key k.
    int RootAgainstMidpoint(ExtendedKey k) const {
        const Dyadic mu = MidpointAbove(k);
        const Dyadic aMu = Multiply(a_, mu);
        Dyadic twoAMu = aMu;
        twoAMu.exponent += 1;
        const int slope = Sign(Add(twoAMu, b_));  // 2a·μ + b
        const int value = Sign(Add(Add(Multiply(aMu, mu), Multiply(b_, mu)), c_));
        // Where the slope has the root's sign, q is monotone and vanishes only
        // at the root; elsewhere μ lies beyond the vertex.
        if (root_ == RootChoice::First) {
            if (slope < 0) return value;
            if (slope == 0 && value == 0) return 0;
            return aPositive_ ? -1 : 1;
        }
        if (slope > 0) return -value;
        if (slope == 0 && value == 0) return 0;
        return aPositive_ ? 1 : -1;
    }

private:
    RootChoice root_;
    bool aPositive_;
    Dyadic a_, b_, c_;
};

}  // namespace

Extended NearestRoot(RootChoice root, Extended a, Extended b, Extended c, Extended estimate) {
    const Equation equation(root, a, b, c);
    // The nearest extended real is the one of the smallest key k whose upper
    // midpoint is not below the root; "root ≤ midpoint above k" only turns
    // from false to true as k grows.
    auto atOrBelow = [&](ExtendedKey k) { return equation.RootAgainstMidpoint(k) <= 0; };
    const ExtendedKey lowest = -kLargestKey - 1;
    const ExtendedKey highest = kLargestKey;

    ExtendedKey start = Key(estimate);
    ExtendedKey below, above;  // atOrBelow(below) is false, atOrBelow(above) is true
    if (atOrBelow(start)) {
        above = start;
        for (ExtendedKey step = 1;; step *= 2) {
            below = std::max(start - step, lowest);
            if (!atOrBelow(below)) break;
            above = below;
            if (below == lowest) return FromKey(-kLargestKey);
        }
    } else {
        below = start;
        for (ExtendedKey step = 1;; step *= 2) {
            above = std::min(start + step, highest);
            if (atOrBelow(above)) break;
            below = above;
            if (above == highest) return FromKey(kLargestKey);
        }
    }
    while (above - below > 1) {
        const ExtendedKey middle = below + (above - below) / 2;
        (atOrBelow(middle) ? above : below) = middle;
    }
    // A root exactly on the midpoint goes to the even significand.
    ExtendedKey nearest = above;
    if (equation.RootAgainstMidpoint(nearest) == 0 && (nearest & 1) != 0) nearest += 1;
    if (nearest > kLargestKey) nearest = kLargestKey;
    if (nearest < -kLargestKey) nearest = -kLargestKey;
    return FromKey(nearest);
}

}  // namespace solver
