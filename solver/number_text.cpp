// ParseNumber and FormatNumber, each as a few named steps.
#include "solver/number_text.h"

#include <array>
#include <cstring>

#include "solver/arithmetic.h"
#include "solver/decimal_rounding.h"
#include "solver/extended_keys.h"
#include "solver/extended_math.h"
#include "solver/failures.h"
#include "solver/texts.h"

namespace solver {
namespace {

char g_separator = '.';

// Powers of ten for ScaleByPowerOfTen, each the nearest extended real, as
// bit images: 10^0..10^31, 10^(32·i) for i < 16, and 10^(512·j) for j < 10.
constexpr std::array<ExtendedBits, 32> kSmallImages = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xFF, 0x3F},  // 1E0
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xA0, 0x02, 0x40},  // 1E1
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC8, 0x05, 0x40},  // 1E2
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFA, 0x08, 0x40},  // 1E3
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x9C, 0x0C, 0x40},  // 1E4
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x50, 0xC3, 0x0F, 0x40},  // 1E5
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x24, 0xF4, 0x12, 0x40},  // 1E6
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x96, 0x98, 0x16, 0x40},  // 1E7
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0xBC, 0xBE, 0x19, 0x40},  // 1E8
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x28, 0x6B, 0xEE, 0x1C, 0x40},  // 1E9
    {0x00, 0x00, 0x00, 0x00, 0x00, 0xF9, 0x02, 0x95, 0x20, 0x40},  // 1E10
    {0x00, 0x00, 0x00, 0x00, 0x40, 0xB7, 0x43, 0xBA, 0x23, 0x40},  // 1E11
    {0x00, 0x00, 0x00, 0x00, 0x10, 0xA5, 0xD4, 0xE8, 0x26, 0x40},  // 1E12
    {0x00, 0x00, 0x00, 0x00, 0x2A, 0xE7, 0x84, 0x91, 0x2A, 0x40},  // 1E13
    {0x00, 0x00, 0x00, 0x80, 0xF4, 0x20, 0xE6, 0xB5, 0x2D, 0x40},  // 1E14
    {0x00, 0x00, 0x00, 0xA0, 0x31, 0xA9, 0x5F, 0xE3, 0x30, 0x40},  // 1E15
    {0x00, 0x00, 0x00, 0x04, 0xBF, 0xC9, 0x1B, 0x8E, 0x34, 0x40},  // 1E16
    {0x00, 0x00, 0x00, 0xC5, 0x2E, 0xBC, 0xA2, 0xB1, 0x37, 0x40},  // 1E17
    {0x00, 0x00, 0x40, 0x76, 0x3A, 0x6B, 0x0B, 0xDE, 0x3A, 0x40},  // 1E18
    {0x00, 0x00, 0xE8, 0x89, 0x04, 0x23, 0xC7, 0x8A, 0x3E, 0x40},  // 1E19
    {0x00, 0x00, 0x62, 0xAC, 0xC5, 0xEB, 0x78, 0xAD, 0x41, 0x40},  // 1E20
    {0x00, 0x80, 0x7A, 0x17, 0xB7, 0x26, 0xD7, 0xD8, 0x44, 0x40},  // 1E21
    {0x00, 0x90, 0xAC, 0x6E, 0x32, 0x78, 0x86, 0x87, 0x48, 0x40},  // 1E22
    {0x00, 0xB4, 0x57, 0x0A, 0x3F, 0x16, 0x68, 0xA9, 0x4B, 0x40},  // 1E23
    {0x00, 0xA1, 0xED, 0xCC, 0xCE, 0x1B, 0xC2, 0xD3, 0x4E, 0x40},  // 1E24
    {0xA0, 0x84, 0x14, 0x40, 0x61, 0x51, 0x59, 0x84, 0x52, 0x40},  // 1E25
    {0xC8, 0xA5, 0x19, 0x90, 0xB9, 0xA5, 0x6F, 0xA5, 0x55, 0x40},  // 1E26
    {0x3A, 0x0F, 0x20, 0xF4, 0x27, 0x8F, 0xCB, 0xCE, 0x58, 0x40},  // 1E27
    {0x84, 0x09, 0x94, 0xF8, 0x78, 0x39, 0x3F, 0x81, 0x5C, 0x40},  // 1E28
    {0xE5, 0x0B, 0xB9, 0x36, 0xD7, 0x07, 0x8F, 0xA1, 0x5F, 0x40},  // 1E29
    {0xDF, 0x4E, 0x67, 0x04, 0xCD, 0xC9, 0xF2, 0xC9, 0x62, 0x40},  // 1E30
    {0x96, 0x22, 0x81, 0x45, 0x40, 0x7C, 0x6F, 0xFC, 0x65, 0x40},  // 1E31
}};
constexpr std::array<ExtendedBits, 16> kMediumImages = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xFF, 0x3F},  // 1E0
    {0x9E, 0xB5, 0x70, 0x2B, 0xA8, 0xAD, 0xC5, 0x9D, 0x69, 0x40},  // 1E32
    {0xD5, 0xA6, 0xCF, 0xFF, 0x49, 0x1F, 0x78, 0xC2, 0xD3, 0x40},  // 1E64
    {0xA3, 0x14, 0x9B, 0xC5, 0x16, 0xAB, 0xB3, 0xEF, 0x3D, 0x41},  // 1E96
    {0xE0, 0x8C, 0xE9, 0x80, 0xC9, 0x47, 0xBA, 0x93, 0xA8, 0x41},  // 1E128
    {0xAA, 0x17, 0xE6, 0x7F, 0x2B, 0xA1, 0x16, 0xB6, 0x12, 0x42},  // 1E160
    {0x6B, 0x55, 0x27, 0x39, 0x8D, 0xF7, 0x70, 0xE0, 0x7C, 0x42},  // 1E192
    {0x30, 0xC9, 0x3C, 0xE3, 0xFF, 0x96, 0x52, 0x8A, 0xE7, 0x42},  // 1E224
    {0x8E, 0xDE, 0xF9, 0x9D, 0xFB, 0xEB, 0x7E, 0xAA, 0x51, 0x43},  // 1E256
    {0x8C, 0x2F, 0x6A, 0x5C, 0x19, 0xFC, 0x26, 0xD2, 0xBB, 0x43},  // 1E288
    {0x76, 0xE3, 0xCC, 0xF2, 0x29, 0x2F, 0x84, 0x81, 0x26, 0x44},  // 1E320
    {0xD2, 0x0A, 0x90, 0xDB, 0x00, 0x27, 0xA4, 0x9F, 0x90, 0x44},  // 1E352
    {0x17, 0xAA, 0xF8, 0xAE, 0x10, 0xE3, 0xC5, 0xC4, 0xFA, 0x44},  // 1E384
    {0x59, 0x9C, 0xB0, 0xE9, 0x07, 0x9C, 0x8A, 0xF2, 0x64, 0x45},  // 1E416
    {0xD4, 0xF3, 0xF7, 0xEB, 0xE1, 0x4A, 0x7A, 0x95, 0xCF, 0x45},  // 1E448
    {0x62, 0xA2, 0x95, 0x07, 0xDC, 0xD8, 0x3E, 0xB8, 0x39, 0x46},  // 1E480
}};
constexpr std::array<ExtendedBits, 10> kLargeImages = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xFF, 0x3F},  // 1E0
    {0xC7, 0x91, 0x0E, 0xA6, 0xAE, 0xA0, 0x19, 0xE3, 0xA3, 0x46},  // 1E512
    {0x17, 0x0C, 0x75, 0x81, 0x86, 0x75, 0x76, 0xC9, 0x48, 0x4D},  // 1E1024
    {0xE4, 0xA7, 0x93, 0x39, 0x3B, 0x35, 0xB8, 0xB2, 0xED, 0x53},  // 1E1536
    {0xE5, 0x5D, 0x3D, 0xC5, 0x5D, 0x3B, 0x8B, 0x9E, 0x92, 0x5A},  // 1E2048
    {0xA6, 0xF0, 0xA1, 0x20, 0xC0, 0x54, 0xA5, 0x8C, 0x37, 0x61},  // 1E2560
    {0x8B, 0x5A, 0x8B, 0xD8, 0x25, 0x5D, 0x89, 0xF9, 0xDB, 0x67},  // 1E3072
    {0xF8, 0xF3, 0x27, 0xBF, 0xA2, 0xC8, 0x5D, 0xDD, 0x80, 0x6E},  // 1E3584
    {0x9B, 0x97, 0x20, 0x8A, 0x02, 0x52, 0x60, 0xC4, 0x25, 0x75},  // 1E4096
    {0xF0, 0x59, 0xD5, 0x6E, 0x62, 0x11, 0x35, 0xAE, 0xCA, 0x7B},  // 1E4608
}};

template <std::size_t N>
std::array<Extended, N> Values(const std::array<ExtendedBits, N>& images) {
    std::array<Extended, N> values;
    for (std::size_t i = 0; i < N; ++i) values[i] = FromBits(images[i]);
    return values;
}
const std::array<Extended, 32> kSmall = Values(kSmallImages);
const std::array<Extended, 16> kMedium = Values(kMediumImages);
const std::array<Extended, 10> kLarge = Values(kLargeImages);

// The scaling below covers |n| < 5120; beyond that a power is applied in
// steps of 10^4608 first.
constexpr std::int32_t kScaleLimit = 5120;
constexpr std::int32_t kLargestStep = 4608;

// Multiplies or divides by up to three table entries, each step rounded.
[[gnu::always_inline]] inline Extended Scale(Extended value, std::int32_t n) {
    if (n == 0) return value;
    if (n <= -kScaleLimit) return 0;
    for (; n >= kScaleLimit; n -= kLargestStep) value = Mul(value, kLarge.back());

    const std::int32_t m = n < 0 ? -n : n;
    const Extended f1 = kSmall[m % 32];
    const std::size_t mediumIndex = (m / 32) % 16;
    const std::size_t largeIndex = m / 512;
    if (n > 0) {
        value = Mul(value, f1);
        if (mediumIndex != 0) value = Mul(value, kMedium[mediumIndex]);
        if (largeIndex != 0) value = Mul(value, kLarge[largeIndex]);
    } else {
        value = Div(value, f1);
        if (mediumIndex != 0) value = Div(value, kMedium[mediumIndex]);
        if (largeIndex != 0) value = Div(value, kLarge[largeIndex]);
    }
    return value;
}

[[noreturn]] void RejectText(std::string_view text) {
    std::string message;
    message.reserve(text.size() + sizeof texts::kNotAFloat + 1);
    message += '\'';
    message += text;
    message += texts::kNotAFloat;
    throw EConvertError(std::move(message));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Accumulates digits as v = v × 10, then v + digit, each rounded to an
// extended real. While v stays below 2^64 both operations are exact in the
// 64-bit significand, so those first digits are gathered as an integer.
class Accumulator {
public:
    void Push(char digit) {
        const unsigned d = unsigned(digit - '0');
        if (count_ < kExactDigits) {
            exact_ = exact_ * 10 + d;
            if (++count_ == kExactDigits) value_ = Extended(exact_);
            return;
        }
        value_ = Add(Mul(value_, 10), d);
    }
    Extended Value() const { return count_ < kExactDigits ? Extended(exact_) : value_; }

private:
    static constexpr int kExactDigits = 19;  // 10^19 - 1 < 2^64
    std::uint64_t exact_ = 0;
    Extended value_ = 0;
    int count_ = 0;
};

// Reads a text under the silent setting. Returns false when the text does not
// have the syntax of a number; overflow and invalid operations are recorded
// in the arithmetic state and checked by the caller.
bool ReadNumber(std::string_view text, Extended& result) {
    const char* p = text.data();
    const char* const end = p + text.size();
    auto skipBlanks = [&] {
        while (p != end && *p == ' ') ++p;
    };

    skipBlanks();
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';

    // Every digit, before and after the separator, goes into one value.
    Accumulator v;
    const char* const mantissa = p;
    while (p != end && IsDigit(*p)) v.Push(*p++);
    std::int64_t fractionDigits = 0;
    if (p != end && *p == g_separator) {
        ++p;
        for (; p != end && IsDigit(*p); ++fractionDigits) v.Push(*p++);
    }
    if (p == mantissa) return false;

    // Exponent digits stop once the exponent reaches 500; a digit left over is
    // a trailing character like any other.
    std::int32_t exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
        while (p != end && IsDigit(*p) && exponent < 500) exponent = exponent * 10 + (*p++ - '0');
        if (negativeExponent) exponent = -exponent;
    }

    skipBlanks();
    if (p != end) return false;

    // Many fraction digits can take the power of ten to -5120 or below while
    // the digits themselves are large ("0,1" and 3,919 zeros, then "E-1200",
    // is 1E-1201): the value is divided by 10^4608 first, as often as needed,
    // so that only a value truly below the range becomes 0.
    std::int64_t n = exponent - fractionDigits;
    Extended value = v.Value();
    while (n <= -kScaleLimit && value != 0) {
        value = Div(value, kLarge.back());
        n += kLargestStep;
    }
    const Extended scaled = value == 0 ? value : Scale(value, std::int32_t(n));
    result = negative ? -scaled : scaled;
    return true;
}

constexpr std::uint64_t kIntegerBit = std::uint64_t(1) << 63;
constexpr std::uint64_t k1E15 = 1'000'000'000'000'000;
constexpr Extended k1E17 = 1e17;  // exact in a double
constexpr Extended k1E18 = 1e18;

// Rounds a non-negative value below 2^63 to an integer, ties to even: above
// 2^63 the spacing of extended reals is 1, so the addition does the rounding.
Extended RoundToInteger(Extended y) {
    constexpr Extended k2To63 = 0x1p63;
    if (y >= k2To63) return solver::rint(y);
    return (y + k2To63) - k2To63;  // never reassociated without -ffast-math
}

// The integer part of 0 ≤ y < 2^64, read from its bits: the processor's own
// conversion changes the control word twice, which costs more than the rest
// of a reduction.
std::uint64_t IntegerPart(Extended y) {
    const ExtendedParts bits = PartsOf(y);
    const int exponent = int(bits.exponentField) - 16383;
    if (exponent < 0) return 0;
    return bits.significand >> (63 - exponent);
}

// The 18-digit decimal reduction: |x| ≈ digits × 10^(N − 18) with
// 10^17 ≤ digits < 10^18. `decimalExponent` comes in as the estimate.
// `firstPass`, when asked for, receives the integer of the first scaling,
// before any correction of the exponent.
template <bool kTraced>
std::uint64_t ReduceTo18Digits(Extended magnitude, int& decimalExponent, std::uint64_t* firstPass) {
    Extended y;
    auto scale = [&] {
        y = RoundToInteger(ScaleByPowerOfTen(magnitude, 18 - decimalExponent));
        if (y >= k1E18) {
            y = y / 10;  // rounded to an extended real, not to an integer
            ++decimalExponent;
        }
    };
    if constexpr (kTraced) {
        y = RoundToInteger(ScaleByPowerOfTen(magnitude, 18 - decimalExponent));
        *firstPass = IntegerPart(y);  // below 10^19
        if (y >= k1E18) {
            y = y / 10;
            ++decimalExponent;
        }
    } else {
        scale();
    }
    // The estimate can be one too high for some magnitudes below ~2e-205.
    if (y < k1E17) {
        --decimalExponent;
        scale();
    }
    // y is already an integer unless it was divided by 10.
    std::uint64_t digits = std::uint64_t(RoundToInteger(y));
    if (digits >= 1'000'000'000'000'000'000u) {  // a tenth that rounded up to 10^18
        digits /= 10;
        ++decimalExponent;
    }
    return digits;
}

// Writes q < 10^15 as exactly 15 digits, two at a time from a table, in two
// independent halves.
void WriteDigits(std::uint64_t q, char (&out)[15]) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    auto writeHalf = [](std::uint32_t v, char* end, int pairs) {
        for (int i = 0; i < pairs; ++i, v /= 100) std::memcpy(end -= 2, kPairs + 2 * (v % 100), 2);
        return v;
    };
    const std::uint32_t low = std::uint32_t(q % 100'000'000);   // digits 8..15
    const std::uint32_t high = std::uint32_t(q / 100'000'000);  // digits 1..7
    writeHalf(low, out + 15, 4);
    const std::uint32_t first = writeHalf(high, out + 7, 3);
    out[0] = char('0' + first);
}

// Rounds 18 digits to at most 15 significant ones (half up on the 16th digit)
// and drops trailing zeros. Returns the digit count.
int RoundTo15Digits(std::uint64_t digits18, int& decimalExponent, char (&out)[15]) {
    std::uint64_t q = digits18 / 1000;
    if ((digits18 / 100) % 10 >= 5) ++q;
    if (q == k1E15) {
        out[0] = '1';
        ++decimalExponent;
        return 1;
    }
    WriteDigits(q, out);
    int count = 15;
    while (out[count - 1] == '0') --count;
    return count;
}

// Fixed layout for 0.0001 ≤ |x| < 10^15 after rounding, scientific otherwise.
std::string LayOut(bool negative, const char* digits, int count, int decimalExponent) {
    char text[24];
    char* out = text;
    auto put = [&](const char* from, int length) {
        std::memcpy(out, from, std::size_t(length));
        out += length;
    };
    if (negative) *out++ = '-';
    const int n = decimalExponent;
    if (n >= 1 && n <= 15) {
        for (int i = 0; i < n; ++i) *out++ = i < count ? digits[i] : '0';
        if (count > n) {
            *out++ = g_separator;
            put(digits + n, count - n);
        }
    } else if (n >= -3 && n <= 0) {
        *out++ = '0';
        *out++ = g_separator;
        for (int i = 0; i < -n; ++i) *out++ = '0';
        put(digits, count);
    } else {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = g_separator;
            put(digits + 1, count - 1);
        }
        *out++ = 'E';
        int exponent = n - 1;
        if (exponent < 0) {
            *out++ = '-';
            exponent = -exponent;
        }
        char reversed[8];
        int length = 0;
        do reversed[length++] = char('0' + exponent % 10);
        while ((exponent /= 10) != 0);
        while (length > 0) *out++ = reversed[--length];
    }
    return std::string(text, out);
}

}  // namespace

char DecimalSeparator() { return g_separator; }
void SetDecimalSeparator(char separator) { g_separator = separator; }

Extended ScaleByPowerOfTen(Extended value, std::int32_t n) { return Scale(value, n); }

Extended ParseNumber(std::string_view text) {
    const ArithmeticState callers = CurrentArithmetic();
    RestoreArithmetic({ArithmeticMode::Silent});

    Extended value = 0;
    const bool wellFormed = ReadNumber(text, value);
    const ArithmeticState met = CurrentArithmetic();

    // Only a met condition leaves anything pending in the processor.
    if (met.overflow || met.invalid || met.zeroDivide) ClearPendingConditions();
    RestoreArithmetic({callers.mode});
    if (!wellFormed || met.overflow || met.invalid) RejectText(text);
    return value;
}

DecimalRounding RoundTo15Significant(Extended value) {
    const ExtendedParts bits = PartsOf(value);
    const int binaryExponent = int(bits.exponentField) - 16383;
    int decimalExponent = ((binaryExponent * 19728) >> 16) + 1;
    const std::uint64_t digits18 =
        ReduceTo18Digits<false>(solver::fabs(value), decimalExponent, nullptr);
    std::uint64_t q = digits18 / 1000;
    if ((digits18 / 100) % 10 >= 5) ++q;
    if (q == k1E15) {
        q = k1E15 / 10;
        ++decimalExponent;
    }
    return {q, decimalExponent};
}

namespace {

// Why `settled` can be trusted. Within one binade the estimate N0 is the
// same, so every x' there is scaled by the same factors. The scaling rounds at
// most six times (three factors, each itself rounded), so it errs by at most
// 3.01·2^-64 relative, under 0.17 on a result near 10^18; x' at most K units
// in the last place from x differs from it by at most K·2^-63 relative, which
// is K·0.109 on the 18-digit scale. With the two roundings to an integer, the
// first-pass integers y of x and y' of x' differ by at most
// 0.109·K + 1.34 ≤ M = K/9 + 3. Every y' in [y − M, y + M] then gives the same
// digits and exponent when that window lies
// - within [10^17, 10^18) and within one window of the 15-digit rounding,
//   which turns at the 18-digit values ending in 500;
// - within [10^18 − 500, 10^18 + 4990]: below 10^18 the 15 digits round up
//   to 10^15, from 10^18 on y'/10 rounds to at most 10^17 + 499; both are
//   1 followed by zeros with the exponent N0 + 1;
// - within [10^17 − 48, 10^17 + 499]: from 10^17 on the digits are 10^17 and
//   a few; below it the second scaling, by one more power of ten, gives at
//   least 10^18 − 488, which rounds up to 10^15 (or reaches 10^18 and is
//   divided by 10): 1 followed by zeros with the exponent N0 in every case.
bool Settled(std::uint64_t y, std::uint64_t units) {
    constexpr std::uint64_t k17 = 100'000'000'000'000'000u, k18 = 1'000'000'000'000'000'000u;
    if (units >= (std::uint64_t(1) << 40)) return false;
    const std::uint64_t margin = units / 9 + 3;
    if (y < k17 - 48 + margin) return false;
    const std::uint64_t low = y - margin, high = y + margin;
    if (low >= k17 && high < k18) return (low + 500) / 1000 == (high + 500) / 1000;
    if (low >= k18 - 500 && high <= k18 + 4990) return true;
    return low >= k17 - 48 && high <= k17 + 499;
}

// FormatNumber, handing out the integer of its first scaling when traced.
template <bool kTraced>
std::string Format(Extended value, std::uint64_t* firstPass) {
    const ExtendedParts bits = PartsOf(value);
    // Zero, subnormals and pseudo-denormals all have an exponent field of 0.
    if (bits.exponentField == 0) return "0";
    if (bits.exponentField == 0x7FFF) {
        if (bits.significand != kIntegerBit) return "NAN";  // NaNs, pseudo-infinities
        return bits.negative ? "-INF" : "INF";
    }
    if ((bits.significand & kIntegerBit) == 0) return "NAN";  // unnormals: no valid value

    // N estimates the decimal exponent from the binary one: 19728/65536 ≈ log10 2.
    const int binaryExponent = int(bits.exponentField) - 16383;
    int decimalExponent = ((binaryExponent * 19728) >> 16) + 1;

    const std::uint64_t digits18 =
        ReduceTo18Digits<kTraced>(solver::fabs(value), decimalExponent, firstPass);
    char digits[15];
    const int count = RoundTo15Digits(digits18, decimalExponent, digits);
    return LayOut(bits.negative, digits, count, decimalExponent);
}

}  // namespace

std::string FormatNumber(Extended value) { return Format<false>(value, nullptr); }

std::string FormatNumberSettled(Extended value, std::uint64_t units, bool& settled) {
    std::uint64_t firstPass = 0;  // stays 0 for the values written without digits
    std::string text = Format<true>(value, &firstPass);
    settled = Settled(firstPass, units);
    return text;
}

}  // namespace solver
