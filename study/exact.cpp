// Exact values: reading texts, square-free radicands, surds, decimals.
#include "study/exact.h"

#include <mpfr.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

#include "solver/wide.h"

namespace study {
namespace {

constexpr char kMinus[] = "\u2212";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

mpz_class PowerOfTen(unsigned long n) {
    mpz_class result;
    mpz_ui_pow_ui(result.get_mpz_t(), 10, n);
    return result;
}

// At most `digits` decimal digits in |n|.
bool FitsDigits(const mpz_class& n, unsigned long digits) {
    return mpz_sizeinbase(n.get_mpz_t(), 10) <= digits || abs(n) < PowerOfTen(digits);
}

// ---- square factors -------------------------------------------------------

using Clock = std::chrono::steady_clock;

const std::vector<unsigned long>& SmallPrimes() {
    static const std::vector<unsigned long> primes = [] {
        constexpr unsigned long kLimit = 100'000;
        std::vector<unsigned char> composite(kLimit, 0);
        std::vector<unsigned long> list{2};
        for (unsigned long i = 3; i < kLimit; i += 2) {
            if (composite[i] != 0) continue;
            list.push_back(i);
            for (unsigned long j = i * i; j < kLimit; j += 2 * i) composite[j] = 1;
        }
        return list;
    }();
    return primes;
}

// Takes the prime power f^e out of the split: k gets f^(e/2), m gets f once
// when e is odd.
void Account(SquareSplit& split, const mpz_class& f, unsigned long e) {
    mpz_class power;
    mpz_pow_ui(power.get_mpz_t(), f.get_mpz_t(), e / 2);
    split.k *= power;
    if (e % 2 != 0) split.m *= f;
}

// Removes every factor f from n (mpz_remove divides by squares of f, so that
// 10^8000 loses its 8,000 factors 2 in a few steps). Returns how many.
unsigned long DivideOut(mpz_class& n, const mpz_class& f) {
    return mpz_remove(n.get_mpz_t(), n.get_mpz_t(), f.get_mpz_t());
}

// ---- up to 30 digits: machine arithmetic --------------------------------

using u64 = std::uint64_t;
using solver::U128;

// Montgomery arithmetic modulo an odd n < 2^126 with R = 2^128.
class Montgomery {
public:
    explicit Montgomery(U128 n) : n_(n) {
        U128 inverse = n;  // correct to 3 bits; each step doubles them
        for (int i = 0; i < 6; ++i)
            inverse =
                solver::MultiplyLow(inverse, solver::Sub({0, 2}, solver::MultiplyLow(n, inverse)));
        negInverse_ = solver::Sub({}, inverse);
    }
    // a·b/R mod n for a, b < n.
    U128 Multiply(U128 a, U128 b) const {
        const solver::U256 t = solver::Multiply128(a, b);
        const solver::U256 mn = solver::Multiply128(solver::MultiplyLow(t.lo, negInverse_), n_);
        // t + m·n is a multiple of R; its low half carries exactly when t.lo ≠ 0.
        const U128 u = solver::Add(solver::Add(t.hi, mn.hi), {0, t.lo == U128{} ? 0u : 1u});
        return solver::Less(u, n_) ? u : solver::Sub(u, n_);
    }
    U128 Add(U128 a, U128 b) const {
        const U128 room = solver::Sub(n_, b);
        return solver::Less(a, room) ? solver::Add(a, b) : solver::Sub(a, room);
    }

private:
    U128 n_, negInverse_;
};

int CountTrailingZeros(U128 x) {
    return x.lo != 0 ? __builtin_ctzll(x.lo) : 64 + __builtin_ctzll(x.hi);
}

// Binary gcd, for a, b not both 0.
U128 Gcd(U128 a, U128 b) {
    if (a == U128{}) return b;
    if (b == U128{}) return a;
    const int shift = std::min(CountTrailingZeros(a), CountTrailingZeros(b));
    a = solver::ShiftRight(a, CountTrailingZeros(a));
    while (b != U128{}) {
        b = solver::ShiftRight(b, CountTrailingZeros(b));
        if (solver::Less(b, a)) std::swap(a, b);
        b = solver::Sub(b, a);
    }
    return solver::ShiftLeft(a, shift);
}

U128 Distance(U128 x, U128 y) { return solver::Less(y, x) ? solver::Sub(x, y) : solver::Sub(y, x); }

// A factor of a composite odd n < 2^126 by Brent's rho (iterating
// x -> x·x/R + c, as good a random map), or 0 after `budget` steps.
U128 NativeRho(U128 n, u64 budget) {
    const Montgomery mont(n);
    constexpr u64 kBatch = 128;
    constexpr U128 kOne{0, 1};
    u64 steps = 0;
    for (U128 c = kOne; steps < budget; c = solver::Add(c, kOne)) {
        U128 x{0, 2}, y{0, 2}, ys{0, 2}, q = kOne, g = kOne;
        for (u64 r = 1; g == kOne && steps < budget; r *= 2) {
            x = y;
            for (u64 i = 0; i < r; ++i) y = mont.Add(mont.Multiply(y, y), c);
            steps += r;
            for (u64 done = 0; done < r && g == kOne; done += kBatch) {
                ys = y;
                const u64 batch = std::min(kBatch, r - done);
                for (u64 i = 0; i < batch; ++i) {
                    y = mont.Add(mont.Multiply(y, y), c);
                    q = mont.Multiply(q, Distance(x, y));
                }
                steps += batch;
                g = Gcd(q, n);
            }
        }
        if (g == n) {  // the batch overshot: step again one at a time
            do {
                ys = mont.Add(mont.Multiply(ys, ys), c);
                g = Gcd(Distance(x, ys), n);
            } while (g == kOne);
        }
        if (g != kOne && g != n) return g;
    }
    return {};
}

// Through 64-bit words: `unsigned long` has 32 bits on Windows.
U128 ToNative(const mpz_class& n) {
    u64 words[2] = {0, 0};
    mpz_export(words, nullptr, -1, sizeof(u64), 0, 0, n.get_mpz_t());
    return {words[1], words[0]};
}

mpz_class FromNative(U128 n) {
    const u64 words[2] = {n.lo, n.hi};
    mpz_class result;
    mpz_import(result.get_mpz_t(), 2, -1, sizeof(u64), 0, 0, words);
    return result;
}

// Every composite m that has a square factor and is not a square has a
// prime factor p below its cube root; rho meets p after about 1.25·√p steps,
// and more than 16 times that (20·m^(1/6)) all but never. For m near 10^30
// that is 2,000,000 steps.
u64 RhoBudget(const mpz_class& m) {
    mpz_class root;
    mpz_root(root.get_mpz_t(), m.get_mpz_t(), 6);
    return 20 * (ToNative(root).lo + 1) + 10'000;
}

// The prime factors of m ≤ 10^30 whose prime factors all exceed `bound`
// (10^5), with repeats. A composite that rho cannot split within its budget
// is the product of two distinct primes above 10^10 and goes in whole: it
// has no square factor.
void PrimeFactors(const mpz_class& m, unsigned long bound, std::vector<mpz_class>& out) {
    if (m == 1) return;
    const mpz_class b(bound);
    if (m < b * b || mpz_probab_prime_p(m.get_mpz_t(), 25) != 0) {
        out.push_back(m);
        return;
    }
    if (mpz_perfect_square_p(m.get_mpz_t()) != 0) {
        const mpz_class t = sqrt(m);
        PrimeFactors(t, bound, out);
        PrimeFactors(t, bound, out);
        return;
    }
    // Below bound³ a composite that is not a square is p·q with p ≠ q.
    const U128 d = m < b * b * b ? U128{} : NativeRho(ToNative(m), RhoBudget(m));
    if (d == U128{}) {
        out.push_back(m);
        return;
    }
    const mpz_class f = FromNative(d);
    PrimeFactors(f, bound, out);
    PrimeFactors(m / f, bound, out);
}

SquareSplit SplitFully(mpz_class n) {
    SquareSplit split{1, 1};
    const std::vector<unsigned long>& primes = SmallPrimes();
    for (const unsigned long p : primes) {
        if (mpz_class(p) * p > n) break;
        if (mpz_divisible_ui_p(n.get_mpz_t(), p) != 0) Account(split, p, DivideOut(n, p));
    }
    if (n < mpz_class(primes.back()) * primes.back()) {
        split.m *= n;  // 1 or a prime
        return split;
    }
    std::vector<mpz_class> factors;
    PrimeFactors(n, primes.back(), factors);
    std::sort(factors.begin(), factors.end());
    for (std::size_t i = 0; i < factors.size();) {
        std::size_t j = i;
        while (j < factors.size() && factors[j] == factors[i]) ++j;
        Account(split, factors[i], j - i);
        i = j;
    }
    return split;
}

// One factor of a composite n by Brent's variant of Pollard's rho, or 0 when
// the deadline passes first.
mpz_class RhoFactor(const mpz_class& n, Clock::time_point deadline) {
    for (unsigned long c = 1;; ++c) {
        mpz_class x = 2, y = 2, ys, q = 1, g = 1, diff;
        auto step = [&](mpz_class& v) {
            v = v * v + c;
            mpz_mod(v.get_mpz_t(), v.get_mpz_t(), n.get_mpz_t());
        };
        constexpr unsigned long kBatch = 64;
        for (unsigned long r = 1; g == 1; r *= 2) {
            x = y;
            for (unsigned long i = 0; i < r; ++i) step(y);
            for (unsigned long done = 0; done < r && g == 1; done += kBatch) {
                if (Clock::now() > deadline) return 0;
                ys = y;
                for (unsigned long i = 0; i < kBatch && i < r - done; ++i) {
                    step(y);
                    diff = x - y;
                    q = q * abs(diff);
                    mpz_mod(q.get_mpz_t(), q.get_mpz_t(), n.get_mpz_t());
                }
                mpz_gcd(g.get_mpz_t(), q.get_mpz_t(), n.get_mpz_t());
            }
        }
        if (g == n) {  // the batch overshot: step again one at a time
            do {
                step(ys);
                diff = x - ys;
                mpz_gcd(g.get_mpz_t(), diff.get_mpz_t(), n.get_mpz_t());
            } while (g == 1);
        }
        if (g != n) return g;
    }
}

constexpr std::size_t kPrimalityTestBits = 1024;

// Beyond 30 digits: small primes, then perfect squares and Pollard's rho,
// until the deadline.
SquareSplit SplitWithin(mpz_class n, Clock::time_point deadline) {
    SquareSplit split{1, 1};
    const std::vector<unsigned long>& primes = SmallPrimes();
    for (std::size_t i = 0; i < primes.size() && n != 1; ++i) {
        // The first 128 primes always: 10^k and its like lose their squares.
        if (i % 128 == 0 && i != 0 && Clock::now() > deadline) break;
        if (mpz_divisible_ui_p(n.get_mpz_t(), primes[i]) == 0) continue;
        Account(split, primes[i], DivideOut(n, primes[i]));
    }
    while (n != 1) {
        if (mpz_perfect_square_p(n.get_mpz_t()) != 0) {
            split.k *= sqrt(n);
            return split;
        }
        // A primality test of a number of thousands of digits would take
        // seconds; such a number is left to the rho search and its deadline.
        if (mpz_sizeinbase(n.get_mpz_t(), 2) <= kPrimalityTestBits &&
            mpz_probab_prime_p(n.get_mpz_t(), 15) != 0)
            break;
        const mpz_class f = RhoFactor(n, deadline);
        if (f == 0) break;
        Account(split, f, DivideOut(n, f));
    }
    split.m *= n;
    return split;
}

// ---- decimals -------------------------------------------------------------

// floor((a + b·√r)/c) for c > 0 and r ≥ 1 not a perfect square unless b = 0:
// the irrational b·√r lies strictly between two integers, so the integer
// part of the root decides.
mpz_class FloorOf(const mpz_class& a, const mpz_class& b, const mpz_class& r, const mpz_class& c) {
    mpz_class numerator = a;
    if (b != 0) {
        const mpz_class f = sqrt(b * b * r);
        numerator += b > 0 ? mpz_class(f) : mpz_class(-f - 1);
    }
    mpz_class q;
    mpz_fdiv_q(q.get_mpz_t(), numerator.get_mpz_t(), c.get_mpz_t());
    return q;
}

// floor(log10 x) or one less, for x = (p + q·√r)/s > 0.
long EstimateExponent(const mpz_class& p, const mpz_class& q, const mpz_class& r,
                      const mpz_class& s) {
    mpfr_t x, t;
    mpfr_inits2(64, x, t, static_cast<mpfr_ptr>(nullptr));
    // A sum of opposite signs is written as (p² − q²r) / (p − q√r), whose
    // denominator cancels nothing.
    const bool cancels = (p < 0) != (q < 0) && p != 0 && q != 0;
    mpfr_set_z(t, r.get_mpz_t(), MPFR_RNDN);
    mpfr_sqrt(t, t, MPFR_RNDN);
    if (cancels) {
        mpfr_mul_z(t, t, q.get_mpz_t(), MPFR_RNDN);
        mpfr_z_sub(t, p.get_mpz_t(), t, MPFR_RNDN);  // p − q√r
        const mpz_class n = p * p - q * q * r;
        mpfr_set_z(x, n.get_mpz_t(), MPFR_RNDN);
        mpfr_div(x, x, t, MPFR_RNDN);
    } else {
        mpfr_mul_z(t, t, q.get_mpz_t(), MPFR_RNDN);
        mpfr_add_z(x, t, p.get_mpz_t(), MPFR_RNDN);
    }
    mpfr_div_z(x, x, s.get_mpz_t(), MPFR_RNDN);
    mpfr_abs(x, x, MPFR_RNDN);
    mpfr_log10(x, x, MPFR_RNDN);
    mpfr_floor(x, x);
    const long e = mpfr_get_si(x, MPFR_RNDN);
    mpfr_clears(x, t, static_cast<mpfr_ptr>(nullptr));
    return e;
}

// The digits of x = (p + q·√r)/s > 0 rounded to 15 significant ones, half
// away from zero, laid out like FormatNumber.
std::string PositiveDecimal(const mpz_class& p, const mpz_class& q, const mpz_class& r,
                            const mpz_class& s, char separator) {
    const mpz_class low = PowerOfTen(14), high = PowerOfTen(15);
    long k = 14 - EstimateExponent(p, q, r, s);
    mpz_class digits;
    for (;;) {
        // N = floor(x·10^k + 1/2) = floor((2A + C + 2B√r) / 2C).
        mpz_class a = p, b = q, c = s;
        if (k >= 0) {
            const mpz_class scale = PowerOfTen(static_cast<unsigned long>(k));
            a *= scale;
            b *= scale;
        } else {
            c *= PowerOfTen(static_cast<unsigned long>(-k));
        }
        digits = FloorOf(2 * a + c, 2 * b, r, 2 * c);
        if (digits >= high)
            --k;
        else if (digits < low)
            ++k;
        else
            break;
    }
    std::string text = digits.get_str();
    while (text.back() == '0') text.pop_back();
    const long n = 15 - k;  // x ≈ 0.digits × 10^n
    const auto count = static_cast<long>(text.size());
    std::string out;
    if (n >= 1 && n <= 15) {
        for (long i = 0; i < n; ++i) out += i < count ? text[std::size_t(i)] : '0';
        if (count > n) {
            out += separator;
            out.append(text, std::size_t(n));
        }
    } else if (n >= -3 && n <= 0) {
        out = "0";
        out += separator;
        out.append(std::size_t(-n), '0');
        out += text;
    } else {
        out = text.substr(0, 1);
        if (count > 1) {
            out += separator;
            out.append(text, 1);
        }
        out += 'E';
        out += std::to_string(n - 1);
    }
    return out;
}

// The decimal of the real (p + q√r)/s.
std::string RealDecimal(mpz_class p, mpz_class q, const mpz_class& r, const mpz_class& s,
                        char separator) {
    if (r == 1) {
        p += q;
        q = 0;
    }
    Surd real{p, q, r, s, false};
    const int sign = real.Sign();
    if (sign == 0) return "0";
    if (sign < 0) {
        p = -p;
        q = -q;
    }
    return (sign < 0 ? kMinus : "") + PositiveDecimal(p, q, r, s, separator);
}

// "q√r" parts: "√5", "2√3", "i", "3i", "i√2", "2i√3" (|q| ≥ 1).
std::string RadicalText(const Surd& v) {
    const mpz_class mag = abs(v.q);
    const bool bare = v.imaginary || v.r != 1;
    std::string text = mag == 1 && bare ? "" : mag.get_str();
    if (v.imaginary) text += 'i';
    if (v.r != 1) text += "\u221A" + v.r.get_str();
    return text;
}

std::string RadicalLatex(const Surd& v) {
    const mpz_class mag = abs(v.q);
    const bool bare = v.imaginary || v.r != 1;
    std::string text = mag == 1 && bare ? "" : mag.get_str();
    if (v.imaginary) text += 'i';
    if (v.r != 1) text += "\\sqrt{" + v.r.get_str() + "}";
    return text;
}

}  // namespace

std::optional<mpq_class> ReadExact(std::string_view text, char separator) {
    const char* p = text.data();
    const char* const end = p + text.size();
    auto skipBlanks = [&] {
        while (p != end && *p == ' ') ++p;
    };
    skipBlanks();
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    std::string digits;
    const char* const mantissa = p;
    while (p != end && IsDigit(*p)) digits += *p++;
    long fractionDigits = 0;
    if (p != end && *p == separator) {
        ++p;
        for (; p != end && IsDigit(*p); ++fractionDigits) digits += *p++;
    }
    if (p == mantissa) return std::nullopt;
    long exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
        while (p != end && IsDigit(*p) && exponent < 500) exponent = exponent * 10 + (*p++ - '0');
        if (negativeExponent) exponent = -exponent;
    }
    skipBlanks();
    if (p != end) return std::nullopt;

    mpq_class value(digits.empty() ? mpz_class(0) : mpz_class(digits, 10));
    const long n = exponent - fractionDigits;
    if (n >= 0)
        value *= PowerOfTen(static_cast<unsigned long>(n));
    else
        value /= PowerOfTen(static_cast<unsigned long>(-n));
    value.canonicalize();
    return negative ? mpq_class(-value) : value;
}

SquareSplit SplitSquares(const mpz_class& n) {
    if (n < PowerOfTen(30)) return SplitFully(n);
    SmallPrimes();  // made once, before the clock starts
    return SplitWithin(n, Clock::now() + std::chrono::milliseconds(10));
}

mpq_class Surd::Rational() const {
    mpq_class value(p + (r == 1 ? q : mpz_class(0)), s);
    value.canonicalize();
    return value;
}

int Surd::Sign() const {
    if (r == 1) return sgn(p + q);
    const int sp = sgn(p), sq = sgn(q);
    if (sq == 0) return sp;
    if (sp == 0 || sp == sq) return sq;
    // Opposite signs: p² against q²·r, never equal as r is not a square.
    return cmp(p * p, q * q * r) > 0 ? sp : sq;
}

bool Surd::TooLong() const {
    return !FitsDigits(p, 60) || !FitsDigits(q, 60) || !FitsDigits(r, 60) || !FitsDigits(s, 60);
}

Surd MakeSurd(const mpq_class& u, const mpq_class& w, const mpz_class& m, bool imaginary) {
    Surd v;
    v.imaginary = imaginary;
    v.r = m;
    mpq_class uu = u, ww = w;
    if (m == 1 && !imaginary) {
        uu += ww;
        ww = 0;
    }
    if (ww == 0) v.r = 1;
    mpz_lcm(v.s.get_mpz_t(), uu.get_den_mpz_t(), ww.get_den_mpz_t());
    v.p = uu.get_num() * (v.s / uu.get_den());
    v.q = ww.get_num() * (v.s / ww.get_den());
    mpz_class g;
    mpz_gcd(g.get_mpz_t(), v.p.get_mpz_t(), v.q.get_mpz_t());
    mpz_gcd(g.get_mpz_t(), g.get_mpz_t(), v.s.get_mpz_t());
    if (g > 1) {
        v.p /= g;
        v.q /= g;
        v.s /= g;
    }
    return v;
}

std::string ExactText(const Surd& v) {
    std::string text;
    if (v.p != 0) {
        text = (v.p < 0 ? kMinus : "") + mpz_class(abs(v.p)).get_str();
        if (v.q != 0) text += (v.q < 0 ? " \u2212 " : " + ") + RadicalText(v);
    } else if (v.q != 0) {
        text = (v.q < 0 ? kMinus : "") + RadicalText(v);
    } else {
        return "0";
    }
    if (v.s == 1) return text;
    if (!v.SingleTerm()) return "(" + text + ")/" + v.s.get_str();
    return text + "/" + v.s.get_str();
}

std::string ExactLatex(const Surd& v) {
    std::string text;
    bool negative = false;
    if (v.p != 0) {
        text = mpz_class(abs(v.p)).get_str();
        negative = v.p < 0;
        if (v.q != 0) {
            if (negative) text = "-" + text;
            negative = false;
            text += (v.q < 0 ? " - " : " + ") + RadicalLatex(v);
        }
    } else if (v.q != 0) {
        text = RadicalLatex(v);
        negative = v.q < 0;
    } else {
        return "0";
    }
    if (v.s != 1) text = "\\dfrac{" + text + "}{" + v.s.get_str() + "}";
    return negative ? "-" + text : text;
}

std::string Decimal(const Surd& v, char separator) {
    if (!v.imaginary) return RealDecimal(v.p, v.q, v.r, v.s, separator);
    const std::string imaginary = RealDecimal(0, abs(v.q), v.r, v.s, separator) + "i";
    if (v.p == 0) return (v.q < 0 ? kMinus : "") + imaginary;
    return RealDecimal(v.p, 0, 1, v.s, separator) + (v.q < 0 ? " \u2212 " : " + ") + imaginary;
}

Roots RootsOf(const mpq_class& a, const mpq_class& b, const mpq_class& c) {
    Roots roots;
    roots.delta = b * b - 4 * a * c;
    const int sign = sgn(roots.delta);
    // √|Δ| = k·√m / D for Δ = N/D with |N|·D = k²·m.
    roots.split = sign == 0 ? SquareSplit{0, 1}
                            : SplitSquares(abs(roots.delta.get_num()) * roots.delta.get_den());
    const mpq_class u = -b / (2 * a);
    mpq_class w(roots.split.k, roots.delta.get_den());  // √|Δ|/√m
    w.canonicalize();
    w /= 2 * a;
    roots.first = MakeSurd(u, -w, roots.split.m, sign < 0);
    roots.second = MakeSurd(u, w, roots.split.m, sign < 0);
    return roots;
}

bool IsShortInteger(const Surd& v) {
    return v.IsRational() && v.s == 1 && FitsDigits(v.p + (v.r == 1 ? v.q : mpz_class(0)), 15);
}

}  // namespace study
