// Every quantity is an integer times a power of two. The two products b²
// and 4ac are exact 128-bit integers; aligned on the smaller exponent their
// difference is exact too, unless their scales lie more than 200 bits
// apart, where the smaller one only decides the rounding, as a sliver above
// or below the larger. The quotient by a's significand is carried to
// at least 76 bits with a remainder, and rounded once.
#include "solver/vertex.h"

#include <array>
#include <cstdint>

#include "solver/extended_keys.h"
#include "solver/wide.h"

namespace solver {
namespace {

// A magnitude of up to 448 bits, little-endian limbs.
using Big = std::array<std::uint64_t, 7>;

int BitLength(const Big& x) {
    for (int i = int(x.size()) - 1; i >= 0; --i)
        if (x[i]) return i * 64 + 64 - __builtin_clzll(x[i]);
    return 0;
}

Big FromWide(U128 x) {
    Big r{};
    r[0] = x.lo;
    r[1] = x.hi;
    return r;
}

Big ShiftedLeft(const Big& x, int bits) {
    Big r{};
    const int limbs = bits / 64, rest = bits % 64;
    for (int i = int(x.size()) - 1; i >= limbs; --i) {
        std::uint64_t v = x[i - limbs] << rest;
        if (rest && i - limbs - 1 >= 0) v |= x[i - limbs - 1] >> (64 - rest);
        r[i] = v;
    }
    return r;
}

int Compare(const Big& x, const Big& y) {
    for (int i = int(x.size()) - 1; i >= 0; --i)
        if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
    return 0;
}

Big Sum(const Big& x, const Big& y) {
    Big r{};
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const U128 t = Add(Add(U128{0, x[i]}, U128{0, y[i]}), U128{0, carry});
        r[i] = t.lo;
        carry = t.hi;
    }
    return r;
}

// x − y for x ≥ y.
Big Difference(const Big& x, const Big& y) {
    Big r{};
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const std::uint64_t d = x[i] - y[i] - borrow;
        borrow = (x[i] < y[i] || (x[i] == y[i] && borrow)) ? 1 : 0;
        r[i] = d;
    }
    return r;
}

// x / d, the remainder's being nonzero in `inexact`.
Big Quotient(const Big& x, std::uint64_t d, bool& inexact) {
    Big q{};
    std::uint64_t rest = 0;
    for (int i = int(x.size()) - 1; i >= 0; --i) q[i] = Divide128(rest, x[i], d, rest);
    inexact = rest != 0;
    return q;
}

bool Bit(const Big& x, int n) {
    return n >= 0 && n < int(x.size()) * 64 && ((x[n / 64] >> (n % 64)) & 1);
}

bool AnyBitBelow(const Big& x, int n) {
    for (int i = 0; i < n && i < int(x.size()) * 64; i += 64) {
        const int count = n - i < 64 ? n - i : 64;
        const std::uint64_t mask =
            count == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << count) - 1;
        if (x[i / 64] & mask) return true;
    }
    return false;
}

// x = significand · 2^exponent, subnormals included.
struct Scaled {
    std::uint64_t significand;
    int exponent;
    bool negative;
};

Scaled ScaledOf(Extended x) {
    const ExtendedParts p = PartsOf(x);
    return {p.significand, (p.exponentField == 0 ? 1 : int(p.exponentField)) - 16446, p.negative};
}

// The extended real nearest to (−1)^negative · (q + δ) · 2^exponent, with
// 0 ≤ δ < 1 and δ ≠ 0 exactly when `inexact`.
Extended Rounded(const Big& q, bool inexact, int exponent, bool negative) {
    const int length = BitLength(q);
    if (length == 0) return negative ? -Extended(0) : Extended(0);
    // The weight of the last bit kept: 64 bits, or the subnormals' fixed one.
    int last = exponent + length - 64;
    if (last < -16445) last = -16445;
    const int drop = last - exponent;
    std::uint64_t significand;
    if (drop <= 0) {
        significand = std::uint64_t(ShiftedLeft(q, -drop)[0]);
    } else {
        const Big kept = [&] {
            Big r{};
            for (int i = 0; i < 64; ++i)
                if (Bit(q, drop + i)) r[0] |= std::uint64_t(1) << i;
            return r;
        }();
        significand = kept[0];
        const bool guard = Bit(q, drop - 1);
        const bool sticky = inexact || AnyBitBelow(q, drop - 1);
        if (guard && (sticky || (significand & 1))) {
            if (++significand == 0) {  // carried into 2^64
                significand = std::uint64_t(1) << 63;
                ++last;
            }
        }
    }
    ExtendedParts parts{significand, 0, negative};
    if (significand >> 63) {
        const int field = last + 16446;
        if (field >= 0x7FFF) {
            parts.significand = std::uint64_t(1) << 63;
            parts.exponentField = 0x7FFF;  // infinity
        } else {
            parts.exponentField = std::uint16_t(field);
        }
    }
    return FromParts(parts);
}

}  // namespace

Extended VertexOrdinate(Extended a, Extended b, Extended c) {
    const Scaled sa = ScaledOf(a), sb = ScaledOf(b), sc = ScaledOf(c);
    // b² = B · 2^eb2 and 4ac = ±T · 2^et, both exact.
    const Big bb = FromWide(Multiply64(sb.significand, sb.significand));
    const Big ac = FromWide(Multiply64(sa.significand, sc.significand));
    const int eb2 = 2 * sb.exponent, et = sa.exponent + sc.exponent + 2;
    const bool acNegative = sa.negative != sc.negative;
    const bool bbZero = BitLength(bb) == 0, acZero = BitLength(ac) == 0;

    // D = b² − 4ac = (±) d · 2^e.
    Big d{};
    int e = 0;
    bool dNegative = false;
    int nudge = 0;  // +1 or -1: |D| is a fraction of a unit above or below d
    auto take = [&](const Big& x, int exponent, bool negative) {
        d = x;
        e = exponent;
        dNegative = negative;
    };
    if (acZero) {
        take(bb, eb2, false);
    } else if (bbZero) {
        take(ac, et, !acNegative);
    } else {
        const int gap = eb2 - et;
        constexpr int kFar = 200;
        if (gap > kFar || gap < -kFar) {
            // The larger term, the other a fraction of its last unit.
            const bool bbLarger = gap > 0;
            const bool largerNegative = bbLarger ? false : !acNegative;
            const bool smallerNegative = bbLarger ? !acNegative : false;
            take(bbLarger ? bb : ac, bbLarger ? eb2 : et, largerNegative);
            nudge = largerNegative == smallerNegative ? 1 : -1;
        } else {
            const int low = gap > 0 ? et : eb2;
            const Big x = ShiftedLeft(bb, eb2 - low), y = ShiftedLeft(ac, et - low);
            e = low;
            if (acNegative) {
                d = Sum(x, y);  // b² + 4|ac|
            } else if (Compare(x, y) >= 0) {
                d = Difference(x, y);
            } else {
                d = Difference(y, x);
                dNegative = true;
            }
        }
    }
    // −D / 4a: at least 140 bits before dividing by a's 64-bit significand.
    const int length = BitLength(d);
    if (length == 0) return 0;
    const int up = length < 140 ? 140 - length : 0;
    bool inexact = false;
    Big q = Quotient(ShiftedLeft(d, up), sa.significand, inexact);
    // (d ± δ) / a for a sliver δ: the same quotient with a remainder, or
    // one less when a divides d.
    if (nudge < 0 && !inexact) q = Difference(q, FromWide(U128{0, 1}));
    if (nudge != 0) inexact = true;
    return Rounded(q, inexact, e - up - sa.exponent - 2, dNegative == sa.negative);
}

}  // namespace solver
