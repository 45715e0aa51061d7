// The 80-bit extended format of the x87 computed in software, for machines
// whose long double is something else (arm64, WebAssembly) and for x86 builds
// that ask for it: sign, 15-bit exponent field, 64-bit significand with its
// explicit integer bit, and the x87's results bit for bit.
//
// Every operation rounds to nearest, ties to even, at 64 bits; results below
// the normal range are rounded once onto the subnormal grid; beyond the range
// they are infinities. An invalid operation (∞ − ∞, 0 × ∞, 0/0, ∞/∞, √ of a
// negative number, an operand in an unsupported encoding) gives the x87's
// default NaN, -NaN with the significand C000000000000000; a NaN operand is
// passed on quieted, of two NaNs the x87's choice (a quiet one before a
// signalling one, else the larger significand). Pseudo-denormals are read as
// their normal twins.
//
// Overflow, invalid operations and division by zero are recorded in the
// sticky conditions below, as the x87 records them in its status word.
//   SoftExtended(1) / SoftExtended(3)     -> 0,333333333333333333342 (3FFD AAAAAAAAAAAAAAAB)
//   std::numeric_limits<SoftExtended>::max() * 2 -> +inf, overflow recorded
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>

namespace solver {

namespace soft {
// The failing conditions raised since they were last cleared.
enum Condition : unsigned { kOverflow = 1, kInvalid = 2, kZeroDivide = 4 };
inline unsigned g_conditions = 0;
}  // namespace soft

class SoftExtended {
public:
    constexpr SoftExtended() = default;
    // Every integer of up to 64 bits, exactly.
    template <std::integral I>
    constexpr SoftExtended(I v) {  // NOLINT: converts implicitly like a built-in type
        if constexpr (std::is_signed_v<I>) {
            const bool negative = v < 0;
            const std::uint64_t magnitude =
                negative ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
            *this = FromUnsigned(magnitude, negative);
        } else {
            *this = FromUnsigned(std::uint64_t(v), false);
        }
    }
    // Every double, exactly.
    constexpr SoftExtended(double v);  // NOLINT
    // The machine's long double: its bits where it is the x87 format, the
    // nearest extended real otherwise (binary128). For literals in tests.
    SoftExtended(long double v);  // NOLINT

    static constexpr SoftExtended FromFields(std::uint16_t signExponent,
                                             std::uint64_t significand) {
        SoftExtended x;
        x.se_ = signExponent;
        x.m_ = significand;
        return x;
    }
    constexpr std::uint16_t SignExponent() const { return se_; }
    constexpr std::uint64_t Significand() const { return m_; }

    // The nearest double (ties to even), and the integer part of a value in
    // [0, 2^64) (0 outside).
    explicit operator double() const;
    explicit operator std::uint64_t() const;
    explicit operator std::int64_t() const;
    explicit operator int() const { return int(std::int64_t(*this)); }

    constexpr SoftExtended operator-() const { return FromFields(se_ ^ 0x8000, m_); }
    constexpr SoftExtended operator+() const { return *this; }

    friend SoftExtended operator+(SoftExtended x, SoftExtended y);
    friend SoftExtended operator-(SoftExtended x, SoftExtended y);
    friend SoftExtended operator*(SoftExtended x, SoftExtended y);
    friend SoftExtended operator/(SoftExtended x, SoftExtended y);
    SoftExtended& operator+=(SoftExtended y) { return *this = *this + y; }
    SoftExtended& operator-=(SoftExtended y) { return *this = *this - y; }
    SoftExtended& operator*=(SoftExtended y) { return *this = *this * y; }
    SoftExtended& operator/=(SoftExtended y) { return *this = *this / y; }
    SoftExtended& operator++() { return *this = *this + 1; }
    SoftExtended& operator--() { return *this = *this - 1; }

    // Ordered as numbers: NaNs (and unsupported encodings) are unordered,
    // -0 equals +0.
    friend bool operator==(SoftExtended x, SoftExtended y) { return Compare(x, y) == 0; }
    friend bool operator!=(SoftExtended x, SoftExtended y) { return Compare(x, y) != 0; }
    friend bool operator<(SoftExtended x, SoftExtended y) { return Compare(x, y) == -1; }
    friend bool operator>(SoftExtended x, SoftExtended y) { return Compare(x, y) == 1; }
    friend bool operator<=(SoftExtended x, SoftExtended y) {
        const int c = Compare(x, y);
        return c == -1 || c == 0;
    }
    friend bool operator>=(SoftExtended x, SoftExtended y) {
        const int c = Compare(x, y);
        return c == 1 || c == 0;
    }

    // -1, 0, 1, or 2 when unordered.
    static constexpr int Compare(SoftExtended x, SoftExtended y) {
        if (x.IsNaN() || y.IsNaN()) return 2;
        const std::uint16_t fx = x.OrderField(), fy = y.OrderField();
        const bool zx = fx == 0 && x.m_ == 0, zy = fy == 0 && y.m_ == 0;
        if (zx && zy) return 0;
        const bool nx = (x.se_ & 0x8000) && !zx, ny = (y.se_ & 0x8000) && !zy;
        if (nx != ny) return nx ? -1 : 1;
        int magnitude = 0;
        if (fx != fy)
            magnitude = fx < fy ? -1 : 1;
        else if (x.m_ != y.m_)
            magnitude = x.m_ < y.m_ ? -1 : 1;
        return nx ? -magnitude : magnitude;
    }
    // NaNs, and the encodings the x87 refuses (unnormals, pseudo-infinities
    // and pseudo-NaNs), which every operation treats as invalid.
    constexpr bool IsNaN() const {
        const int field = se_ & 0x7FFF;
        if (field == 0x7FFF) return m_ != std::uint64_t(1) << 63;
        return field != 0 && (m_ >> 63) == 0;
    }
    constexpr bool IsFinite() const {
        const int field = se_ & 0x7FFF;
        return field != 0x7FFF && (field == 0 || (m_ >> 63) != 0);
    }

private:
    static constexpr SoftExtended FromUnsigned(std::uint64_t magnitude, bool negative) {
        if (magnitude == 0) return FromFields(negative ? 0x8000 : 0, 0);
        int shift = 0;
        while ((magnitude >> 63) == 0) {
            magnitude <<= 1;
            ++shift;
        }
        return FromFields(std::uint16_t((negative ? 0x8000 : 0) | (16383 + 63 - shift)), magnitude);
    }

    // The exponent field, with pseudo-denormals on their normal twins' field.
    constexpr std::uint16_t OrderField() const {
        const std::uint16_t field = se_ & 0x7FFF;
        return field == 0 && (m_ >> 63) != 0 ? 1 : field;
    }

    std::uint64_t m_ = 0;
    std::uint16_t se_ = 0;
};

constexpr SoftExtended::SoftExtended(double v) {
    const std::uint64_t bits = __builtin_bit_cast(std::uint64_t, v);
    const std::uint16_t sign = (bits >> 63) ? 0x8000 : 0;
    const int field = int(bits >> 52) & 0x7FF;
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    if (field == 0x7FF) {
        // Infinities, and NaNs with their payload at the top of the fraction.
        se_ = std::uint16_t(sign | 0x7FFF);
        m_ = std::uint64_t(1) << 63 | fraction << 11;
    } else if (field != 0) {
        se_ = std::uint16_t(sign | (field - 1023 + 16383));
        m_ = std::uint64_t(1) << 63 | fraction << 11;
    } else if (fraction == 0) {
        se_ = sign;
    } else {
        int shift = 0;
        std::uint64_t m = fraction << 11;
        while ((m >> 63) == 0) {
            m <<= 1;
            ++shift;
        }
        se_ = std::uint16_t(sign | (1 - 1023 + 16383 - shift));
        m_ = m;
    }
}

SoftExtended SquareRoot(SoftExtended x);  // IEEE square root, unchecked

}  // namespace solver

template <>
class std::numeric_limits<solver::SoftExtended> {
    using T = solver::SoftExtended;

public:
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool is_integer = false;
    static constexpr bool is_exact = false;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr bool has_signaling_NaN = true;
    static constexpr bool is_iec559 = true;
    static constexpr int digits = 64;
    static constexpr int digits10 = 18;
    static constexpr int max_digits10 = 21;
    static constexpr int radix = 2;
    static constexpr int min_exponent = -16381;
    static constexpr int max_exponent = 16384;
    static constexpr int min_exponent10 = -4931;
    static constexpr int max_exponent10 = 4932;
    static constexpr T min() noexcept { return T::FromFields(0x0001, 0x8000000000000000u); }
    static constexpr T max() noexcept { return T::FromFields(0x7FFE, 0xFFFFFFFFFFFFFFFFu); }
    static constexpr T lowest() noexcept { return T::FromFields(0xFFFE, 0xFFFFFFFFFFFFFFFFu); }
    static constexpr T epsilon() noexcept { return T::FromFields(0x3FC0, 0x8000000000000000u); }
    static constexpr T infinity() noexcept { return T::FromFields(0x7FFF, 0x8000000000000000u); }
    static constexpr T quiet_NaN() noexcept { return T::FromFields(0x7FFF, 0xC000000000000000u); }
    static constexpr T signaling_NaN() noexcept {
        return T::FromFields(0x7FFF, 0xA000000000000000u);
    }
    static constexpr T denorm_min() noexcept { return T::FromFields(0x0000, 1); }
};
