// The software extended type: each operation decodes its operands, computes
// the exact result's leading 128 bits with a sticky bit, and rounds once.
#include "solver/soft_extended.h"

#include <cfloat>
#include <cstring>
#include <utility>

#include "solver/wide.h"

namespace solver {
namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t(1) << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t(1) << 62;
constexpr int kBias = 16383;
constexpr int kMaxField = 0x7FFF;

using soft::g_conditions;

SoftExtended Make(bool negative, int field, std::uint64_t significand) {
    return SoftExtended::FromFields(std::uint16_t((negative ? 0x8000 : 0) | field), significand);
}

SoftExtended Infinity(bool negative) { return Make(negative, kMaxField, kIntegerBit); }
SoftExtended Zero(bool negative) { return Make(negative, 0, 0); }
SoftExtended DefaultNaN() { return Make(true, kMaxField, kIntegerBit | kQuietBit); }

enum class Kind { Zero, Finite, Infinity, QuietNaN, SignalingNaN, Unsupported };

// An operand: (-1)^negative · significand · 2^(exponent − 16383 − 63), the
// significand normalised (top bit set) for finite non-zero values.
struct Operand {
    Kind kind;
    bool negative;
    int exponent;
    std::uint64_t significand;
};

Operand Decode(SoftExtended x) {
    const std::uint16_t se = x.SignExponent();
    const std::uint64_t m = x.Significand();
    Operand o{Kind::Finite, (se & 0x8000) != 0, se & 0x7FFF, m};
    if (o.exponent == kMaxField) {
        if ((m & kIntegerBit) == 0)
            o.kind = Kind::Unsupported;  // pseudo-infinities and pseudo-NaNs
        else if (m == kIntegerBit)
            o.kind = Kind::Infinity;
        else
            o.kind = (m & kQuietBit) ? Kind::QuietNaN : Kind::SignalingNaN;
    } else if (o.exponent == 0) {
        if (m == 0) {
            o.kind = Kind::Zero;
        } else {
            // Subnormals and pseudo-denormals share field 1's scale.
            const int shift = CountLeadingZeros(m);
            o.significand = m << shift;
            o.exponent = 1 - shift;
        }
    } else if ((m & kIntegerBit) == 0) {
        o.kind = Kind::Unsupported;  // unnormals
    }
    return o;
}

bool IsNaNKind(Kind k) {
    return k == Kind::QuietNaN || k == Kind::SignalingNaN || k == Kind::Unsupported;
}

SoftExtended Quieted(SoftExtended x) {
    return SoftExtended::FromFields(x.SignExponent(), x.Significand() | kQuietBit);
}

// The result of an operation with a NaN or unsupported operand.
SoftExtended PropagateNaN(SoftExtended x, const Operand& a, SoftExtended y, const Operand& b) {
    if (a.kind == Kind::Unsupported || b.kind == Kind::Unsupported) {
        g_conditions |= soft::kInvalid;
        return DefaultNaN();
    }
    if (a.kind == Kind::SignalingNaN || b.kind == Kind::SignalingNaN)
        g_conditions |= soft::kInvalid;
    const bool aNaN = IsNaNKind(a.kind), bNaN = IsNaNKind(b.kind);
    if (aNaN && bNaN) {
        if (a.kind != b.kind) return a.kind == Kind::QuietNaN ? x : y;
        const std::uint64_t ma = x.Significand() | kQuietBit, mb = y.Significand() | kQuietBit;
        if (ma != mb) return Quieted(ma > mb ? x : y);
        // Equal significands: the positive one.
        return Quieted((x.SignExponent() & 0x8000) == 0 ? x : y);
    }
    return Quieted(aNaN ? x : y);
}

SoftExtended Invalid() {
    g_conditions |= soft::kInvalid;
    return DefaultNaN();
}

// Rounds (-1)^negative · sig · 2^(exponent − 16383 − 127), sig with its top
// bit set and `sticky` standing for any non-zero bits below it, to the
// nearest extended real, ties to even.
SoftExtended RoundAndPack(bool negative, int exponent, U128 sig, bool sticky) {
    if (exponent < 1) {
        // Below the normal range: onto the subnormal grid, with field 0.
        const int shift = 1 - exponent;
        if (shift >= 128) {
            sticky = sticky || sig.hi != 0 || sig.lo != 0;
            sig = {};
        } else {
            const U128 kept = ShiftRight(sig, shift);
            sticky = sticky || !(ShiftLeft(kept, shift) == sig);
            sig = kept;
        }
        exponent = 0;
    }
    std::uint64_t m = sig.hi;
    const std::uint64_t rest = sig.lo;
    constexpr std::uint64_t kHalf = std::uint64_t(1) << 63;
    const bool up = rest > kHalf || (rest == kHalf && (sticky || (m & 1) != 0));
    if (up) {
        ++m;
        if (m == 0) {  // carried out of the significand
            m = kIntegerBit;
            ++exponent;
        } else if (exponent == 0 && m == kIntegerBit) {
            exponent = 1;  // a subnormal rounded up to the smallest normal
        }
    }
    if (exponent >= kMaxField) {
        g_conditions |= soft::kOverflow;
        return Infinity(negative);
    }
    return Make(negative, exponent, m);
}

// Normalises a non-zero sig to its top bit, then rounds.
SoftExtended NormaliseAndPack(bool negative, int exponent, U128 sig, bool sticky) {
    const int shift = CountLeadingZeros(sig);
    return RoundAndPack(negative, exponent - shift, ShiftLeft(sig, shift), sticky);
}

// a + b for finite non-zero operands, b's sign already that of the operation.
SoftExtended AddFinite(Operand a, Operand b) {
    const bool subtract = a.negative != b.negative;
    // |a| ≥ |b| after the swap; the result takes a's sign.
    if (b.exponent > a.exponent || (b.exponent == a.exponent && b.significand > a.significand))
        std::swap(a, b);
    const U128 x{a.significand, 0};
    U128 y{b.significand, 0};
    bool sticky = false;
    const int d = a.exponent - b.exponent;
    if (d >= 128) {
        y = {};
        sticky = true;
    } else if (d > 0) {
        const U128 kept = ShiftRight(y, d);
        sticky = !(ShiftLeft(kept, d) == y);
        y = kept;
    }
    if (!subtract) {
        U128 s = Add(x, y);
        int exponent = a.exponent;
        if (Less(s, x)) {  // carried out: one bit more
            sticky = sticky || (s.lo & 1) != 0;
            s = ShiftRight(s, 1);
            s.hi |= kIntegerBit;
            ++exponent;
        }
        return RoundAndPack(a.negative, exponent, s, sticky);
    }
    // The bits of y shifted out lie below everything kept: borrow one unit,
    // and let the sticky bit stand for the positive rest. With sticky set,
    // d > 64, so the difference keeps more than 62 bits below the 64 that
    // are rounded.
    U128 s = Sub(x, y);
    if (sticky) s = Sub(s, U128{0, 1});
    if (s.hi == 0 && s.lo == 0) return Zero(false);  // x + (−x) = +0
    return NormaliseAndPack(a.negative, a.exponent, s, sticky);
}

SoftExtended AddOrSub(SoftExtended x, SoftExtended y, bool subtract) {
    const Operand a = Decode(x);
    Operand b = Decode(y);
    if (IsNaNKind(a.kind) || IsNaNKind(b.kind)) return PropagateNaN(x, a, y, b);
    b.negative = b.negative != subtract;
    if (a.kind == Kind::Infinity || b.kind == Kind::Infinity) {
        if (a.kind == Kind::Infinity && b.kind == Kind::Infinity && a.negative != b.negative)
            return Invalid();
        return Infinity(a.kind == Kind::Infinity ? a.negative : b.negative);
    }
    if (a.kind == Kind::Zero && b.kind == Kind::Zero) return Zero(a.negative && b.negative);
    if (b.kind == Kind::Zero)
        return RoundAndPack(a.negative, a.exponent, {a.significand, 0}, false);
    if (a.kind == Kind::Zero)
        return RoundAndPack(b.negative, b.exponent, {b.significand, 0}, false);
    return AddFinite(a, b);
}

}  // namespace

SoftExtended operator+(SoftExtended x, SoftExtended y) { return AddOrSub(x, y, false); }
SoftExtended operator-(SoftExtended x, SoftExtended y) { return AddOrSub(x, y, true); }

SoftExtended operator*(SoftExtended x, SoftExtended y) {
    const Operand a = Decode(x), b = Decode(y);
    if (IsNaNKind(a.kind) || IsNaNKind(b.kind)) return PropagateNaN(x, a, y, b);
    const bool negative = a.negative != b.negative;
    if (a.kind == Kind::Infinity || b.kind == Kind::Infinity) {
        if (a.kind == Kind::Zero || b.kind == Kind::Zero) return Invalid();
        return Infinity(negative);
    }
    if (a.kind == Kind::Zero || b.kind == Kind::Zero) return Zero(negative);
    const U128 p = Multiply64(a.significand, b.significand);
    return NormaliseAndPack(negative, a.exponent + b.exponent - kBias + 1, p, false);
}

SoftExtended operator/(SoftExtended x, SoftExtended y) {
    const Operand a = Decode(x), b = Decode(y);
    if (IsNaNKind(a.kind) || IsNaNKind(b.kind)) return PropagateNaN(x, a, y, b);
    const bool negative = a.negative != b.negative;
    if (a.kind == Kind::Infinity) return b.kind == Kind::Infinity ? Invalid() : Infinity(negative);
    if (b.kind == Kind::Infinity) return Zero(negative);
    if (b.kind == Kind::Zero) {
        if (a.kind == Kind::Zero) return Invalid();
        g_conditions |= soft::kZeroDivide;
        return Infinity(negative);
    }
    if (a.kind == Kind::Zero) return Zero(negative);
    // 64 quotient bits, then the remainder decides the rounding: against
    // half the divisor for the next bit, non-zero for the sticky one.
    const std::uint64_t d = b.significand;
    std::uint64_t r;
    const int exponent = a.exponent - b.exponent + kBias;
    if (a.significand >= d) {
        // a/d in [1, 2): a leading 1, and 64 more bits of which the last is
        // the rounding bit.
        const std::uint64_t q = Divide128(a.significand - d, 0, d, r);
        const U128 sig{kIntegerBit | q >> 1, q << 63};
        return RoundAndPack(negative, exponent, sig, r != 0);
    }
    const std::uint64_t q = Divide128(a.significand, 0, d, r);  // in [2^63, 2^64)
    // The next bit is set when 2r ≥ d, and the rest is non-zero unless 2r is d or 0.
    const bool half = r >= d - r;
    const bool sticky = r != 0 && r != d - r;
    const U128 sig{q, half ? kIntegerBit : 0};
    return RoundAndPack(negative, exponent - 1, sig, sticky);
}

SoftExtended SquareRoot(SoftExtended x) {
    const Operand a = Decode(x);
    if (IsNaNKind(a.kind)) return PropagateNaN(x, a, x, a);
    if (a.kind == Kind::Zero) return x;
    if (a.negative) return Invalid();
    if (a.kind == Kind::Infinity) return x;
    // value = significand · 2^(e − 63), e = exponent − 16383. With e − 63
    // made even, √value = √N · 2^((e − 63 − s)/2 − 32) for N = significand · 2^(64 + s).
    // value = significand · 2^k, k = e − 63 with e = exponent − 16383; with
    // N = significand · 2^s, s = 64 or 63 so that k − s is even, N lies in
    // [2^126, 2^128) and √value = √N · 2^((k − s)/2), √N in [2^63, 2^64).
    const int k = a.exponent - kBias - 63;
    const int s = 64 - (k & 1);
    const U128 n = ShiftLeft(U128{0, a.significand}, s);
    int exponent = (k - s) / 2 + kBias + 63;
    // ⌊√N⌋ from a double estimate, corrected by Newton steps.
    const double estimate = __builtin_sqrt(double(n.hi) * 0x1p64 + double(n.lo));
    std::uint64_t root = estimate >= 0x1p64 ? ~std::uint64_t(0) : std::uint64_t(estimate);
    auto asDouble = [](U128 v) { return double(v.hi) * 0x1p64 + double(v.lo); };
    U128 rest;
    for (;;) {
        const U128 square = Multiply64(root, root);
        if (Less(n, square)) {
            const double step = asDouble(Sub(square, n)) / (2.0 * double(root));
            root -= step < 1 ? 1 : std::uint64_t(step);
            continue;
        }
        rest = Sub(n, square);
        const U128 twice = ShiftLeft(U128{0, root}, 1);
        if (!Less(twice, rest)) break;  // N − root² ≤ 2·root: root = ⌊√N⌋
        const double step = asDouble(rest) / (2.0 * double(root));
        root += step < 1 ? 1 : std::uint64_t(step);
    }
    // Up when N > (root + ½)², that is N − root² > root; (root + ½)² is never
    // an integer, so there is no tie.
    std::uint64_t m = root;
    if (Less(U128{0, root}, rest) && ++m == 0) {  // rounded up to 2^64
        m = kIntegerBit;
        ++exponent;
    }
    return Make(false, exponent, m);
}

SoftExtended::operator double() const {
    const Operand a = Decode(*this);
    switch (a.kind) {
        case Kind::Zero:
            return a.negative ? -0.0 : 0.0;
        case Kind::Infinity:
            return a.negative ? -__builtin_inf() : __builtin_inf();
        case Kind::QuietNaN:
        case Kind::SignalingNaN:
        case Kind::Unsupported:
            return a.negative ? -__builtin_nan("") : __builtin_nan("");
        case Kind::Finite:
            break;
    }
    // value = significand · 2^(e − 63); keep as many bits as a double has there.
    const int e = a.exponent - kBias;
    if (e > 1023) return a.negative ? -__builtin_inf() : __builtin_inf();
    const int bits = e >= -1022 ? 53 : 53 - (-1022 - e);
    std::uint64_t kept = 0;
    if (bits > 0) {
        const int drop = 64 - bits;
        kept = a.significand >> drop;
        const std::uint64_t rest = a.significand << (64 - drop) >> (64 - drop);
        const std::uint64_t half = std::uint64_t(1) << (drop - 1);
        if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
    } else if (bits == 0) {
        // Only the rounding bit left: above half of the smallest subnormal.
        kept = a.significand > kIntegerBit ? 1 : 0;
    }
    // kept · 2^(e − bits + 1) is exact in a double (or overflows when it
    // rounded up past the largest one).
    const double magnitude = __builtin_ldexp(double(kept), e - (bits > 0 ? bits : 0) + 1);
    return a.negative ? -magnitude : magnitude;
}

SoftExtended::operator std::uint64_t() const {
    const Operand a = Decode(*this);
    if (a.kind != Kind::Finite || a.negative) return 0;
    const int e = a.exponent - kBias;
    if (e < 0 || e > 63) return 0;
    return a.significand >> (63 - e);
}

SoftExtended::operator std::int64_t() const {
    const Operand a = Decode(*this);
    if (a.kind != Kind::Finite) return 0;
    const int e = a.exponent - kBias;
    if (e < 0 || e > 62) return 0;
    const std::int64_t magnitude = std::int64_t(a.significand >> (63 - e));
    return a.negative ? -magnitude : magnitude;
}

SoftExtended::SoftExtended(long double v) {
#if LDBL_MANT_DIG == 64
    unsigned char raw[sizeof v];
    std::memcpy(raw, &v, sizeof v);
    std::memcpy(&m_, raw, 8);
    std::memcpy(&se_, raw + 8, 2);
#else
    // A wider format (binary128): its significand read in integer pieces,
    // rounded once, to the normal or the subnormal grid.
    if (v != v || v == 0 || v - v != 0) {  // NaNs, zeros, infinities
        *this = SoftExtended(double(v));
        return;
    }
    const bool negative = v < 0;
    int exponent = 0;
    const long double fraction = __builtin_frexpl(negative ? -v : v, &exponent);  // [0.5, 1)
    // value = fraction · 2^exponent = m · 2^(field − 16383 − 63), m < 2^64.
    int field = exponent - 1 + kBias;
    const int bits = field >= 1 ? 64 : 64 - (1 - field);
    if (bits <= 0) {
        *this = Zero(negative);  // below half the smallest subnormal
        if (bits == 0 && fraction > 0.5L) *this = Make(negative, 0, 1);
        return;
    }
    const long double scaled = __builtin_ldexpl(fraction, bits);
    std::uint64_t m = std::uint64_t(scaled);
    const long double rest = scaled - (long double)m;
    if (rest > 0.5L || (rest == 0.5L && (m & 1) != 0)) ++m;
    if (field < 1) {
        field = 0;
        if (m == kIntegerBit) field = 1;
    } else if (m == 0) {
        m = kIntegerBit;
        ++field;
    }
    *this = field >= kMaxField ? Infinity(negative) : Make(negative, field, m);
#endif
}

}  // namespace solver
