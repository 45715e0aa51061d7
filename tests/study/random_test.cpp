// Seeded random coefficient texts: every exact root, put back into the
// polynomial, gives 0 exactly, and every decimal is the 15-digit rounding of
// the value computed by MPFR at 256 bits.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>

#include "solver/failures.h"
#include "solver/number_text.h"
#include "study/exact.h"
#include "study/study.h"

namespace {

// A text in the number syntax: sign, digits, separator and fraction digits,
// exponent, each part optional.
// Sizes stay small enough that most radicands have at most 30 digits and are
// split fully; longer ones are left to the square-split and bench cases.
std::string RandomText(std::mt19937_64& rng) {
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    std::string text;
    if (pick(3) == 0) text += '-';
    const int digits = 1 + pick(5);
    for (int i = 0; i < digits; ++i) text += char('0' + pick(10));
    if (pick(2) == 0) {
        text += ',';
        for (int i = pick(4); i > 0; --i) text += char('0' + pick(10));
    }
    if (pick(4) == 0) text += (pick(2) == 0 ? "E-" : "E") + std::to_string(pick(7));
    return text;
}

// (negative, significant digits without trailing zeros, n) with value 0.digits × 10^n.
struct Digits {
    bool negative;
    std::string digits;
    long n;
    bool operator==(const Digits&) const = default;
};

Digits ReadDecimal(std::string text) {
    Digits d{false, "", 0};
    if (text.rfind("−", 0) == 0) {
        d.negative = true;
        text.erase(0, std::string("−").size());
    }
    long exponent = 0;
    if (const auto e = text.find('E'); e != std::string::npos) {
        exponent = std::stol(text.substr(e + 1));
        text.erase(e);
    }
    const auto sep = text.find(',');
    const std::string integer = text.substr(0, sep);
    std::string all = integer + (sep == std::string::npos ? "" : text.substr(sep + 1));
    const auto first = all.find_first_not_of('0');
    if (first == std::string::npos) return d;
    d.digits = all.substr(first);
    while (d.digits.back() == '0') d.digits.pop_back();
    d.n = long(integer.size()) - long(first) + exponent;
    return d;
}

// The reference: (p + q√r)/s at 256 bits, rounded to 15 digits by MPFR.
Digits Reference(const mpz_class& p, const mpz_class& q, const mpz_class& r, const mpz_class& s) {
    mpfr_t x, t;
    mpfr_inits2(256, x, t, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_z(t, r.get_mpz_t(), MPFR_RNDN);
    mpfr_sqrt(t, t, MPFR_RNDN);
    mpfr_mul_z(t, t, q.get_mpz_t(), MPFR_RNDN);
    if (sgn(p) * sgn(q) < 0) {
        // p + q√r = (p² − q²r) / (p − q√r), a sum of terms of one sign: no
        // cancellation, so 256 bits give far more than 15 digits.
        mpfr_z_sub(t, p.get_mpz_t(), t, MPFR_RNDN);
        const mpz_class n = p * p - q * q * r;
        mpfr_set_z(x, n.get_mpz_t(), MPFR_RNDN);
        mpfr_div(x, x, t, MPFR_RNDN);
    } else {
        mpfr_add_z(x, t, p.get_mpz_t(), MPFR_RNDN);
    }
    mpfr_div_z(x, x, s.get_mpz_t(), MPFR_RNDN);
    // Halves round away from zero, as the program's own decimals do: a nudge
    // of 2^-200 decides an exact tie and no other value.
    mpfr_set_ui_2exp(t, 1, -200, MPFR_RNDN);
    mpfr_add_ui(t, t, 1, MPFR_RNDN);
    mpfr_mul(x, x, t, MPFR_RNDN);
    Digits d{mpfr_sgn(x) < 0, "", 0};
    if (mpfr_zero_p(x) == 0) {
        char buffer[32];
        mpfr_exp_t exponent = 0;
        mpfr_get_str(buffer, &exponent, 10, 15, x, MPFR_RNDN);
        d.digits = buffer + (d.negative ? 1 : 0);
        while (d.digits.back() == '0') d.digits.pop_back();
        d.n = exponent;
    }
    mpfr_clears(x, t, static_cast<mpfr_ptr>(nullptr));
    return d;
}

// a·x² + b·x + c at x = (p + q·√r)/s, or (p + q·i·√r)/s, times s²: its
// rational and radical parts.
void ExpectRoot(const mpq_class& a, const mpq_class& b, const mpq_class& c, const study::Surd& x) {
    const mpz_class q2r = x.q * x.q * x.r;
    const mpq_class rational =
        a * (x.p * x.p + (x.imaginary ? mpz_class(-q2r) : q2r)) + b * x.p * x.s + c * x.s * x.s;
    const mpq_class radical = x.q * (2 * a * x.p + b * x.s);
    EXPECT_EQ(rational, 0);
    EXPECT_EQ(radical, 0);
}

void ExpectDecimal(const study::Surd& x) {
    const std::string decimal = study::Decimal(x, ',');
    if (!x.imaginary) {
        EXPECT_EQ(ReadDecimal(decimal), Reference(x.p, x.q, x.r, x.s)) << decimal;
        return;
    }
    // "re − imi": both parts separately.
    const Digits im = Reference(0, abs(x.q), x.r, x.s);
    std::string imText = decimal;
    Digits re{false, "", 0};
    if (const auto at = decimal.rfind(' '); at != std::string::npos) {
        re = ReadDecimal(decimal.substr(0, decimal.find(' ')));
        imText = decimal.substr(at + 1);
        EXPECT_EQ(decimal.substr(decimal.find(' '), at - decimal.find(' ') + 1),
                  x.q < 0 ? " − " : " + ");
    } else if (x.q < 0) {
        imText.erase(0, std::string("−").size());
    }
    ASSERT_EQ(imText.back(), 'i');
    imText.pop_back();
    EXPECT_EQ(re, Reference(x.p, 0, 1, x.s)) << decimal;
    EXPECT_EQ(ReadDecimal(imText), im) << decimal;
}

TEST(RandomTexts, ExactRootsSolveTheEquationAndDecimalsMatchMpfr) {
    std::mt19937_64 rng(20261225);
    for (int i = 0; i < 3000; ++i) {
        const std::string ta = RandomText(rng), tb = RandomText(rng), tc = RandomText(rng);
        SCOPED_TRACE(ta + " ; " + tb + " ; " + tc);
        const mpq_class a = *study::ReadExact(ta, ','), b = *study::ReadExact(tb, ','),
                        c = *study::ReadExact(tc, ',');
        if (a == 0) continue;
        const study::Roots roots = study::RootsOf(a, b, c);
        ExpectRoot(a, b, c, roots.first);
        ExpectRoot(a, b, c, roots.second);
        ExpectDecimal(roots.first);
        ExpectDecimal(roots.second);
        ExpectDecimal(study::MakeSurd(roots.delta));
        if (i % 20 == 0) {
            // The whole study writes the same decimal at the end of x₁'s line.
            const std::string text = study::ToText(study::MakeStudy(ta, tb, tc, ','));
            if (!roots.first.TooLong()) {
                EXPECT_NE(text.find(study::Decimal(roots.first, ',') + "\n"), std::string::npos)
                    << text;
            }
        }
        if (HasFailure()) break;
    }
}

// Texts from an alphabet of number characters and a few others: the exact
// reading accepts exactly the texts ParseNumber accepts, except those whose
// value is beyond the extended range.
TEST(RandomTexts, AreNumbersForTheExactReadingExactlyWhenTheSolveReadsThem) {
    std::mt19937_64 rng(1225);
    const std::string alphabet = "0123456789,.eE+- \txa";
    const mpq_class beyond(mpz_class("1" + std::string(4932, '0')));
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        for (int n = int(rng() % 9); n > 0; --n) text += alphabet[rng() % alphabet.size()];
        SCOPED_TRACE("«" + text + "»");
        std::optional<solver::Extended> parsed;
        try {
            parsed = solver::ParseNumber(text);
        } catch (const solver::EConvertError&) {
        }
        const std::optional<mpq_class> exact = study::ReadExact(text, ',');
        if (parsed) {
            ASSERT_TRUE(exact.has_value());
            // The same number: the rounded reading is within a few units of
            // the exact one (compared as doubles, inside their range).
            const double value = exact->get_d();
            if (std::fabs(value) < 1e300 && (value == 0 || std::fabs(value) > 1e-300)) {
                EXPECT_NEAR(double(*parsed), value, std::fabs(value) * 1e-15);
            }
        } else if (exact) {
            EXPECT_GE(abs(*exact), beyond);
        }
    }
}

}  // namespace
