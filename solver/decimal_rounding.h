// The decimal value that FormatNumber writes, without writing it: two values
// of one sign have the same text exactly when these are equal. Cheaper than
// the text, for code that only compares texts.
#pragma once

#include <cstdint>
#include <string>

#include "solver/number_text.h"

namespace solver {

// |x| is written as digits × 10^(decimalExponent − 15), 10^14 ≤ digits < 10^15
// (trailing zeros kept).
struct DecimalRounding {
    std::uint64_t digits;
    int decimalExponent;
    bool operator==(const DecimalRounding&) const = default;
};

// For normal finite values only (exponent field neither 0 nor 0x7FFF).
DecimalRounding RoundTo15Significant(Extended x);

// FormatNumber(x); `settled` is true only when every extended real of x's
// binade at most `units` units in the last place away from x has the same
// text (it may be false even then: the test is a quick sufficient one).
std::string FormatNumberSettled(Extended x, std::uint64_t units, bool& settled);

}  // namespace solver
