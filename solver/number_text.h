// Conversions between number texts and extended reals, and the arithmetic
// setting under which every computation on extended reals runs.
//
// Texts are single-byte Windows-1252 strings. Both conversions use the decimal
// separator current at the moment of the call (examples below use ",").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "solver/extended.h"

namespace solver {

// Reads a number text:  [blanks] [+|-] digits [sep digits] [(E|e) [+|-] digits] [blanks]
// Blanks are spaces only. Every digit is accumulated into one value (v * 10,
// then + digit, each rounded), which is then scaled by the power of ten.
//   "1" -> 1        "  1  " -> 1     "-2,5" -> -2.5   ",5" -> 0.5    "5," -> 5
//   "," -> 0        "-0" -> -0       "1E" -> 1        "1E+05" -> 100000
//   "1E4932" -> 1e4932              "1E-4999" -> 0 (underflow is silent)
// Throws EConvertError with the message
//   "'<text>' n'est pas une valeur en virgule flottante correcte"
// for "", "   ", "+", "1.5", "1 000", "- 1", "1 E5", "\t1", "INF", "0x10",
// "1E4933" (overflows) and "1E5000" (exponent digits stop once the exponent
// reaches 500, so the last "0" is left over).
// Runs under the silent setting and puts the caller's setting back.
Extended ParseNumber(std::string_view text);

// Writes a value in the general format with 15 significant digits, at most
// 23 characters, never failing:
//   1 -> "1"    -0.5 -> "-0,5"    1/3 -> "0,333333333333333"   √2 -> "1,4142135623731"
//   999999999999999 -> "999999999999999"    999999999999999.5 -> "1E15"
//   0.0001 -> "0,0001"    0.00001 -> "1E-5"   2.5e300 -> "2,5E300"
//   -0 and every subnormal -> "0"   +inf -> "INF"   -inf -> "-INF"   NaN -> "NAN"
Extended ScaleByPowerOfTen(Extended value, std::int32_t n);
std::string FormatNumber(Extended value);

// The decimal separator shared by both conversions.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// Sets the separator from the user's regional setting; a setting that is not
// exactly one Windows-1252 character gives ".".
void ReadNumberSettings();

// Establishes the normal setting (round to nearest, full extended precision;
// overflow, invalid operations and division by zero are failures) with no
// pending condition.
void InitArithmetic();

}  // namespace solver
