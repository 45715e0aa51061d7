// Extended reals numbered in order: the key of a value counts the extended
// reals between it and 0, negative for negative values, so that consecutive
// extended reals have consecutive keys (+0 and -0 share the key 0).
//
//   Key(0) = 0    Key(smallest subnormal) = 1    Key(-smallest subnormal) = -1
//   Key(smallest normal) = 2^63    FromKey(Key(x) + 1) is the next extended real above x
//
// A magnitude key is the exponent field times 2^63 plus the significand
// without its integer bit, which runs without a gap from the subnormals
// (exponent field 0, no integer bit) into the normal range.
#pragma once

#include <compare>
#include <cstdint>
#include <cstring>

#include "solver/number_text.h"
#include "solver/wide.h"

namespace solver {

#if defined(__SIZEOF_INT128__)
__extension__ typedef __int128 ExtendedKey;
#else
// A signed 128-bit integer in two's complement over two 64-bit halves, with
// the operations keys need, for compilers without __int128 (32-bit ones).
class ExtendedKey {
public:
    constexpr ExtendedKey() = default;
    template <class I>
    requires std::is_integral_v<I>
    constexpr ExtendedKey(I v)  // NOLINT: converts implicitly like a built-in integer
        : v_{v < 0 ? ~std::uint64_t(0) : 0, std::uint64_t(v)} {}
    template <class I>
    requires std::is_integral_v<I>
    explicit constexpr operator I() const { return I(v_.lo); }

    friend constexpr ExtendedKey operator+(ExtendedKey x, ExtendedKey y) {
        return Of(Add(x.v_, y.v_));
    }
    friend constexpr ExtendedKey operator-(ExtendedKey x, ExtendedKey y) {
        return Of(Sub(x.v_, y.v_));
    }
    constexpr ExtendedKey operator-() const { return Of(Sub(U128{}, v_)); }
    friend constexpr ExtendedKey operator*(ExtendedKey x, int two) {
        return x << (two == 2 ? 1 : 0);
    }
    friend constexpr ExtendedKey operator/(ExtendedKey x, int two) {
        return x >> (two == 2 ? 1 : 0);
    }
    ExtendedKey& operator*=(int two) { return *this = *this * two; }
    friend constexpr ExtendedKey operator<<(ExtendedKey x, int n) { return Of(ShiftLeft(x.v_, n)); }
    friend constexpr ExtendedKey operator>>(ExtendedKey x, int n) {  // arithmetic
        U128 r = ShiftRight(x.v_, n);
        if (x.Negative() && n > 0)
            r = {r.hi | (n >= 64 ? ~std::uint64_t(0) : ~std::uint64_t(0) << (64 - n)),
                 n > 64 ? r.lo | ~std::uint64_t(0) << (128 - n) : r.lo};
        return Of(r);
    }
    friend constexpr ExtendedKey operator&(ExtendedKey x, ExtendedKey y) {
        return Of({x.v_.hi & y.v_.hi, x.v_.lo & y.v_.lo});
    }
    ExtendedKey& operator+=(ExtendedKey y) { return *this = *this + y; }
    ExtendedKey& operator-=(ExtendedKey y) { return *this = *this - y; }
    friend constexpr bool operator==(ExtendedKey x, ExtendedKey y) { return x.v_ == y.v_; }
    friend constexpr std::strong_ordering operator<=>(ExtendedKey x, ExtendedKey y) {
        if (x.Negative() != y.Negative())
            return x.Negative() ? std::strong_ordering::less : std::strong_ordering::greater;
        if (x.v_ == y.v_) return std::strong_ordering::equal;
        return Less(x.v_, y.v_) ? std::strong_ordering::less : std::strong_ordering::greater;
    }

private:
    static constexpr ExtendedKey Of(U128 v) {
        ExtendedKey k;
        k.v_ = v;
        return k;
    }
    constexpr bool Negative() const { return (v_.hi >> 63) != 0; }
    U128 v_;
};
#endif

struct ExtendedParts {
    std::uint64_t significand;    // with its explicit integer bit
    std::uint16_t exponentField;  // biased, 0..0x7FFF
    bool negative;
};

inline ExtendedParts PartsOf(Extended x) {
    const ExtendedBits raw = ToBits(x);
    const std::uint16_t signAndExponent = SignExponentOf(raw);
    return {SignificandOf(raw), std::uint16_t(signAndExponent & 0x7FFF),
            (signAndExponent & 0x8000) != 0};
}

inline Extended FromParts(const ExtendedParts& parts) {
    return FromFields(std::uint16_t(parts.exponentField | (parts.negative ? 0x8000 : 0)),
                      parts.significand);
}

constexpr std::uint64_t kLowSignificandBits = (std::uint64_t(1) << 63) - 1;

// For finite values only.
inline ExtendedKey Key(Extended x) {
    const ExtendedParts p = PartsOf(x);
    const ExtendedKey magnitude =
        p.exponentField == 0
            ? ExtendedKey(p.significand)  // a pseudo-denormal lands on its normal twin
            : (ExtendedKey(p.exponentField) << 63) +
                  ExtendedKey(p.significand & kLowSignificandBits);
    return p.negative ? -magnitude : magnitude;
}

// The exponent field and significand of a key's magnitude; the field may be
// 0x7FFF for the key just above the largest finite value (2^16384).
inline ExtendedParts PartsOfKey(ExtendedKey key) {
    const bool negative = key < 0;
    const ExtendedKey magnitude = negative ? -key : key;
    ExtendedParts p;
    p.negative = negative;
    p.exponentField = std::uint16_t(magnitude >> 63);
    p.significand = std::uint64_t(magnitude) & kLowSignificandBits;
    if (p.exponentField != 0) p.significand |= std::uint64_t(1) << 63;
    return p;
}

inline Extended FromKey(ExtendedKey key) { return FromParts(PartsOfKey(key)); }

// The key of the largest finite extended real.
constexpr ExtendedKey kLargestKey = (ExtendedKey(0x7FFE) << 63) + ExtendedKey(kLowSignificandBits);

}  // namespace solver
