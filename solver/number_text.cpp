// ParseNumber and FormatNumber, each as a few named steps.
#include "solver/number_text.h"

#include <array>
#include <cmath>
#include <cstring>

#include "solver/arithmetic.h"
#include "solver/decimal_rounding.h"
#include "solver/extended_keys.h"
#include "solver/failures.h"
#include "solver/texts.h"

namespace solver {
namespace {

char g_separator = '.';

// Powers of ten for ScaleByPowerOfTen, each the nearest extended real:
// 10^0..10^31, 10^(32·i) for i < 16, and 10^(512·j) for j < 10.
constexpr std::array<Extended, 32> kSmall = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
    1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
    1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};
constexpr std::array<Extended, 16> kMedium = {1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L,
                                              1e192L, 1e224L, 1e256L, 1e288L, 1e320L, 1e352L,
                                              1e384L, 1e416L, 1e448L, 1e480L};
constexpr std::array<Extended, 10> kLarge = {1e0L,    1e512L,  1e1024L, 1e1536L, 1e2048L,
                                             1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L};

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
constexpr Extended k1E17 = 1e17L;
constexpr Extended k1E18 = 1e18L;

// Rounds a non-negative value below 2^63 to an integer, ties to even: above
// 2^63 the spacing of extended reals is 1, so the addition does the rounding.
Extended RoundToInteger(Extended y) {
    constexpr Extended k2To63 = 9223372036854775808.0L;
    if (y >= k2To63) return std::rint(y);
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
        ReduceTo18Digits<false>(std::fabs(value), decimalExponent, nullptr);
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
        ReduceTo18Digits<kTraced>(std::fabs(value), decimalExponent, firstPass);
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
