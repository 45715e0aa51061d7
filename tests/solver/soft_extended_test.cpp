// The software extended type against the x87 itself, bit for bit: results,
// and the overflow, invalid and zero-divide conditions each operation raises,
// over millions of seeded operands weighted towards the hard cases. Built on
// x86 only, where both exist.
#include "solver/soft_extended.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdio>
#include <cstring>
#include <string>

#include "extended_operands.h"

namespace {

using solver::SoftExtended;
using solver_test::ExtendedOperands;

constexpr int kOperandSets = 1'000'000;  // per operation

SoftExtended Soft(long double x) {
    unsigned char raw[sizeof x];
    std::memcpy(raw, &x, sizeof x);
    std::uint64_t m;
    std::uint16_t se;
    std::memcpy(&m, raw, 8);
    std::memcpy(&se, raw + 8, 2);
    return SoftExtended::FromFields(se, m);
}

long double Hard(const solver::Extended& x) {
    const solver::ExtendedBits bits = solver::ToBits(x);
    long double h = 0;
    std::memcpy(&h, bits.data(), bits.size());
    return h;
}

std::string Hex(long double x) {
    unsigned char raw[10];
    std::memcpy(raw, &x, 10);
    char text[32];
    std::snprintf(text, sizeof text, "%02X%02X %02X%02X%02X%02X%02X%02X%02X%02X", raw[9], raw[8],
                  raw[7], raw[6], raw[5], raw[4], raw[3], raw[2], raw[1], raw[0]);
    return text;
}
std::string Hex(SoftExtended x) {
    char text[32];
    std::snprintf(text, sizeof text, "%04X %016llX", x.SignExponent(),
                  static_cast<unsigned long long>(x.Significand()));
    return text;
}

bool Same(long double h, SoftExtended s) {
    const SoftExtended hs = Soft(h);
    return hs.SignExponent() == s.SignExponent() && hs.Significand() == s.Significand();
}

unsigned HardConditions() {
    const int raised = std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO);
    return (raised & FE_OVERFLOW ? solver::soft::kOverflow : 0u) |
           (raised & FE_INVALID ? solver::soft::kInvalid : 0u) |
           (raised & FE_DIVBYZERO ? solver::soft::kZeroDivide : 0u);
}

struct BinaryCase {
    const char* name;
    std::uint64_t seed;
    long double (*hard)(long double, long double);
    SoftExtended (*soft)(SoftExtended, SoftExtended);
};

// volatile: each operation runs on the x87 at run time, never folded.
long double HardAdd(long double x, long double y) {
    volatile long double r = x + y;
    return r;
}
long double HardSub(long double x, long double y) {
    volatile long double r = x - y;
    return r;
}
long double HardMul(long double x, long double y) {
    volatile long double r = x * y;
    return r;
}
long double HardDiv(long double x, long double y) {
    volatile long double r = x / y;
    return r;
}
long double HardSqrt(long double x, long double) {
    volatile long double r = __builtin_sqrtl(x);
    return r;
}

const BinaryCase kBinaryCases[] = {
    {"add", 1, HardAdd, [](SoftExtended x, SoftExtended y) { return x + y; }},
    {"sub", 2, HardSub, [](SoftExtended x, SoftExtended y) { return x - y; }},
    {"mul", 3, HardMul, [](SoftExtended x, SoftExtended y) { return x * y; }},
    {"div", 4, HardDiv, [](SoftExtended x, SoftExtended y) { return x / y; }},
    {"sqrt", 5, HardSqrt, [](SoftExtended x, SoftExtended) { return solver::SquareRoot(x); }},
};

class SoftAgainstX87 : public ::testing::TestWithParam<BinaryCase> {};

TEST_P(SoftAgainstX87, SameBitsAndConditions) {
    const BinaryCase& c = GetParam();
    ExtendedOperands operands(c.seed);
    int mismatches = 0;
    for (int i = 0; i < kOperandSets && mismatches < 10; ++i) {
        const long double x = Hard(operands.Next()), y = Hard(operands.Next());
        std::feclearexcept(FE_ALL_EXCEPT);
        const long double h = c.hard(x, y);
        const unsigned hardConditions = HardConditions();
        solver::soft::g_conditions = 0;
        const SoftExtended s = c.soft(Soft(x), Soft(y));
        if (!Same(h, s) || solver::soft::g_conditions != hardConditions) {
            ++mismatches;
            ADD_FAILURE() << c.name << " " << Hex(x) << ", " << Hex(y) << ": x87 " << Hex(h) << " ("
                          << hardConditions << "), software " << Hex(s) << " ("
                          << solver::soft::g_conditions << ")";
        }
    }
    std::feclearexcept(FE_ALL_EXCEPT);
    solver::soft::g_conditions = 0;
}

INSTANTIATE_TEST_SUITE_P(Operations, SoftAgainstX87, ::testing::ValuesIn(kBinaryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Comparisons, the conversions from integers and doubles, and the
// truncations to integers the core uses.
TEST(SoftAgainstX87Too, ComparisonsAndConversions) {
    ExtendedOperands operands(6);
    int mismatches = 0;
    auto check = [&](bool same, const char* what, long double x, long double y = 0) {
        if (!same && ++mismatches <= 10) ADD_FAILURE() << what << " " << Hex(x) << ", " << Hex(y);
    };
    for (int i = 0; i < kOperandSets && mismatches < 10; ++i) {
        const long double x = Hard(operands.Next()), y = Hard(operands.Next());
        const SoftExtended sx = Soft(x), sy = Soft(y);
        check((x < y) == (sx < sy) && (x <= y) == (sx <= sy) && (x > y) == (sx > sy) &&
                  (x >= y) == (sx >= sy) && (x == y) == (sx == sy) && (x != y) == (sx != sy),
              "comparisons", x, y);
        check(Same(-x, -sx), "negation", x);
        const double hd = static_cast<double>(x), sd = static_cast<double>(sx);
        check(hd != hd
                  ? sd != sd
                  : __builtin_bit_cast(std::uint64_t, hd) == __builtin_bit_cast(std::uint64_t, sd),
              "to double", x);
        if (x >= 0 && x < 0x1p64L)
            check(static_cast<std::uint64_t>(x) == static_cast<std::uint64_t>(sx), "to uint64", x);
        const std::uint64_t bits = operands.Bits() >> operands.Below(64);
        check(Same(static_cast<long double>(bits), SoftExtended(bits)), "from uint64", x);
        check(Same(static_cast<long double>(std::int64_t(bits)), SoftExtended(std::int64_t(bits))),
              "from int64", x);
        const double fromDouble = __builtin_bit_cast(double, operands.Bits());
        check(fromDouble != fromDouble ||
                  Same(static_cast<long double>(fromDouble), SoftExtended(fromDouble)),
              "from double", x);
    }
    std::feclearexcept(FE_ALL_EXCEPT);
    solver::soft::g_conditions = 0;
}

}  // namespace
