// Helpers shared by the tests of the solving core: building extended reals
// from their ten bytes, an MPFR reference that rounds like the extended
// format (64-bit significand, gradual underflow), a recording ResultSink and
// guards that put the separator and the locale environment back.
#pragma once

#include <mpfr.h>
#include <stdint.h>  // before mpfr.h: its uintmax_t functions

#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "solver/arithmetic.h"
#include "solver/failures.h"
#include "solver/number_text.h"
#include "solver/solve_command.h"

namespace solver {
inline void PrintTo(const ArithmeticState& s, std::ostream* os) {
    *os << (s.mode == ArithmeticMode::Normal ? "{Normal" : "{Silent")
        << (s.overflow ? " overflow" : "") << (s.invalid ? " invalid" : "")
        << (s.zeroDivide ? " zeroDivide" : "") << "}";
}
}  // namespace solver

namespace solver_test {

using solver::Extended;

// An extended real from its sign and exponent field and its significand
// (with its explicit integer bit).
inline Extended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
    solver::ExtendedBits bytes;
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(significand >> (8 * i));
    bytes[8] = static_cast<unsigned char>(signExponent);
    bytes[9] = static_cast<unsigned char>(signExponent >> 8);
    return solver::FromBits(bytes);
}

inline std::uint16_t SignExponentOf(Extended x) {
    const solver::ExtendedBits bytes = solver::ToBits(x);
    return static_cast<std::uint16_t>(bytes[9] << 8 | bytes[8]);
}

inline std::uint64_t SignificandOf(Extended x) {
    const solver::ExtendedBits bytes = solver::ToBits(x);
    std::uint64_t m = 0;
    for (int i = 7; i >= 0; --i) m = m << 8 | bytes[i];
    return m;
}

// An extended real into MPFR and back, exactly, through its fields: the same
// on every architecture, and without touching the arithmetic under test.
inline void SetMp(mpfr_ptr v, Extended x) {
    const std::uint16_t se = SignExponentOf(x);
    const std::uint64_t m = SignificandOf(x);
    const int field = se & 0x7FFF;
    const int sign = (se & 0x8000) ? -1 : 1;
    if (field == 0x7FFF) {
        if (m == std::uint64_t(1) << 63)
            mpfr_set_inf(v, sign);
        else
            mpfr_set_nan(v);
        return;
    }
    // Exact: 64 bits into at least 64.
    mpfr_set_uj_2exp(v, m, (field == 0 ? 1 : field) - 16383 - 63, MPFR_RNDN);
    if (sign < 0) mpfr_neg(v, v, MPFR_RNDN);
}

// For a value already rounded to the format (64 bits, subnormals on their grid).
inline Extended GetMp(mpfr_srcptr v) {
    const std::uint16_t sign = mpfr_signbit(v) ? 0x8000 : 0;
    if (mpfr_nan_p(v)) return FromBits(0xFFFF, 0xC000000000000000u);
    if (mpfr_inf_p(v)) return FromBits(sign | 0x7FFF, std::uint64_t(1) << 63);
    if (mpfr_zero_p(v)) return FromBits(sign, 0);
    const mpfr_exp_t e = mpfr_get_exp(v);  // |v| = 0.1... · 2^e
    mpfr_t scaled;
    mpfr_init2(scaled, mpfr_get_prec(v));
    mpfr_abs(scaled, v, MPFR_RNDN);
    mpfr_mul_2si(scaled, scaled, 64 - e, MPFR_RNDN);
    std::uint64_t m = mpfr_get_uj(scaled, MPFR_RNDN);
    mpfr_clear(scaled);
    long field = e - 1 + 16383;
    if (field < 1) {
        m >>= (1 - field);
        field = 0;
    }
    return FromBits(std::uint16_t(sign | field), m);
}

// RAII MPFR number.
class Mp {
public:
    explicit Mp(mpfr_prec_t precision = 64) { mpfr_init2(v_, precision); }
    Mp(Extended x, mpfr_prec_t precision) : Mp(precision) { SetMp(v_, x); }
    ~Mp() { mpfr_clear(v_); }
    Mp(const Mp&) = delete;
    Mp& operator=(const Mp&) = delete;
    mpfr_ptr get() { return v_; }
    operator mpfr_ptr() { return v_; }

private:
    mpfr_t v_;
};

// Runs `op(result)`, an MPFR operation rounding to nearest into a 64-bit
// result, as one extended operation: the exponent range of the extended
// format, subnormal results rounded again to their reduced precision,
// overflow to an infinity. Operands must lie within that range.
template <class Op>
Extended RoundToExtended(Op op) {
    const mpfr_exp_t emin = mpfr_get_emin();
    const mpfr_exp_t emax = mpfr_get_emax();
    mpfr_set_emin(-16444);  // 2^-16445, the smallest subnormal, is 0.5 * 2^-16444
    mpfr_set_emax(16384);
    Mp r(64);
    int t = op(r.get());
    t = mpfr_check_range(r, t, MPFR_RNDN);
    mpfr_subnormalize(r, t, MPFR_RNDN);
    const Extended x = GetMp(r);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    return x;
}

// The extended real nearest to a (wider) MPFR value.
inline Extended Nearest(mpfr_srcptr v) {
    return RoundToExtended([&](mpfr_ptr r) { return mpfr_set(r, v, MPFR_RNDN); });
}

// The extended real nearest to 10^n (n >= 0), ties to even.
inline Extended NearestPowerOfTen(unsigned n) {
    return RoundToExtended([&](mpfr_ptr r) { return mpfr_ui_pow_ui(r, 10, n, MPFR_RNDN); });
}

inline Extended RefMul(Extended x, Extended y) {
    Mp a(x, 64), b(y, 64);
    return RoundToExtended([&](mpfr_ptr r) { return mpfr_mul(r, a, b, MPFR_RNDN); });
}
inline Extended RefDiv(Extended x, Extended y) {
    Mp a(x, 64), b(y, 64);
    return RoundToExtended([&](mpfr_ptr r) { return mpfr_div(r, a, b, MPFR_RNDN); });
}
inline Extended RefAdd(Extended x, Extended y) {
    Mp a(x, 64), b(y, 64);
    return RoundToExtended([&](mpfr_ptr r) { return mpfr_add(r, a, b, MPFR_RNDN); });
}
inline Extended RefSub(Extended x, Extended y) {
    Mp a(x, 64), b(y, 64);
    return RoundToExtended([&](mpfr_ptr r) { return mpfr_sub(r, a, b, MPFR_RNDN); });
}

// Scaling by 10^n as documented: the factors 10^(m mod 32), 10^(32*((m div 32)
// mod 16)) and 10^(512*(m div 512)), each the nearest extended real to its
// power, applied in that order with one rounding each.
inline Extended RefScale(Extended v, std::int32_t n) {
    if (n == 0) return v;
    if (n <= -5120) return 0;
    const std::int64_t m = n < 0 ? -static_cast<std::int64_t>(n) : n;
    std::vector<Extended> factors{NearestPowerOfTen(static_cast<unsigned>(m % 32))};
    if ((m / 32) % 16 != 0)
        factors.push_back(NearestPowerOfTen(static_cast<unsigned>(32 * ((m / 32) % 16))));
    if (m >= 512) factors.push_back(NearestPowerOfTen(static_cast<unsigned>(512 * (m / 512))));
    for (Extended f : factors) v = n > 0 ? RefMul(v, f) : RefDiv(v, f);
    return v;
}

// The documented accumulation of a digit string: v = v * 10, then v + digit,
// each rounded to an extended real.
inline Extended RefAccumulate(const std::string& digits) {
    Extended v = 0;
    for (char ch : digits) {
        v = RefMul(v, 10);
        v = RefAdd(v, static_cast<Extended>(ch - '0'));
    }
    return v;
}

// Sets the separator for one test and puts the previous one back.
class SeparatorGuard {
public:
    explicit SeparatorGuard(char separator) : saved_(solver::DecimalSeparator()) {
        solver::SetDecimalSeparator(separator);
    }
    ~SeparatorGuard() { solver::SetDecimalSeparator(saved_); }
    SeparatorGuard(const SeparatorGuard&) = delete;
    SeparatorGuard& operator=(const SeparatorGuard&) = delete;

private:
    char saved_;
};

// Records every call in order, and keeps the result area as a window would.
class RecordingSink : public solver::ResultSink {
public:
    std::vector<std::string> log;
    std::vector<std::string> area;

    void ClearResult() override {
        log.push_back("Clear");
        area.clear();
    }
    void AppendLine(const std::string& line) override {
        log.push_back("Line:" + line);
        area.push_back(line);
    }
    void ShowNotice(solver::NoticeKind kind, const std::string& text, int helpContext) override {
        const char* name = kind == solver::NoticeKind::Warning       ? "Warning"
                           : kind == solver::NoticeKind::Information ? "Information"
                                                                     : "UnknownKind";
        log.push_back(std::string(name) + "(" + std::to_string(helpContext) + "):" + text +
                      " [area holds " + std::to_string(area.size()) + " lines]");
    }
};

// The message of a rejected text.
inline std::string NotAFloat(const std::string& text) {
    return "'" + text + "' n'est pas une valeur en virgule flottante correcte";
}

// The failure ParseNumber raised for `text`, if any, as its message.
inline std::optional<std::string> ParseFailure(const std::string& text) {
    try {
        (void)solver::ParseNumber(text);
    } catch (const solver::Exception& e) {
        return e.Message();
    }
    return std::nullopt;
}

// True when the arithmetic is back in the normal setting with nothing pending.
inline bool ArithmeticIsNormal() {
    return solver::CurrentArithmetic() == solver::ArithmeticState{} &&
           solver::ProcessorInNormalState();
}

// Bit-exact equality (tells -0 from 0).
inline bool SameBits(Extended x, Extended y) {
    return SignExponentOf(x) == SignExponentOf(y) && SignificandOf(x) == SignificandOf(y);
}

}  // namespace solver_test
