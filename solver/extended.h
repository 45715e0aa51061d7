// The extended real of every computation: the 80-bit format of the x87
// family, with a sign, a 15-bit exponent field and a 64-bit significand whose
// integer bit is explicit.
//
// ToBits and FromBits give and take the format's bit image, the same on every
// architecture: bytes 0-7 hold the significand, little-endian; bytes 8-9 the
// exponent field, little-endian, with the sign in the top bit of byte 9.
// Every reading of an extended real's fields goes through them.
#pragma once

#include <array>
#include <cstring>
#include <limits>

namespace solver {

using ExtendedBits = std::array<unsigned char, 10>;

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384,
              "Dazudozuv needs long double to be the 80-bit x87 extended format "
              "(x86 or x86-64 with GCC or Clang, without -mlong-double-64/128)");

inline ExtendedBits ToBits(Extended x) {
    ExtendedBits bits;
    std::memcpy(bits.data(), &x, bits.size());
    return bits;
}

inline Extended FromBits(const ExtendedBits& bits) {
    Extended x = 0;
    std::memcpy(&x, bits.data(), bits.size());
    return x;
}

}  // namespace solver
