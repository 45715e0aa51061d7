// The extended real of every computation: the 80-bit format of the x87
// family, with a sign, a 15-bit exponent field and a 64-bit significand whose
// integer bit is explicit. It is long double where that is the x87 format
// (x86-64, i386, MinGW), and the software type of solver/soft_extended.h
// elsewhere or when DAZUDOZUV_SOFT_EXTENDED is defined; both give the same
// results, bit for bit.
//
// ToBits and FromBits give and take the format's bit image, the same on every
// architecture: bytes 0-7 hold the significand, little-endian; bytes 8-9 the
// exponent field, little-endian, with the sign in the top bit of byte 9.
// Every reading of an extended real's fields goes through them.
//   ToBits(1)  -> 00 00 00 00 00 00 00 80 FF 3F
//   ToBits(-2) -> 00 00 00 00 00 00 00 80 00 C0
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(DAZUDOZUV_SOFT_EXTENDED)
#include "solver/soft_extended.h"
#endif

namespace solver {

using ExtendedBits = std::array<unsigned char, 10>;

// The two fields of a bit image, and the image of two fields: single loads
// and stores where the machine is little-endian, bytes elsewhere.
inline std::uint64_t SignificandOf(const ExtendedBits& bits) {
    std::uint64_t m = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&m, bits.data(), 8);
    } else {
        for (int i = 7; i >= 0; --i) m = m << 8 | bits[i];
    }
    return m;
}
inline std::uint16_t SignExponentOf(const ExtendedBits& bits) {
    return static_cast<std::uint16_t>(bits[9] << 8 | bits[8]);
}
inline ExtendedBits BitsOf(std::uint16_t signExponent, std::uint64_t significand) {
    ExtendedBits bits;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(bits.data(), &significand, 8);
    } else {
        for (int i = 0; i < 8; ++i) bits[i] = static_cast<unsigned char>(significand >> (8 * i));
    }
    bits[8] = static_cast<unsigned char>(signExponent);
    bits[9] = static_cast<unsigned char>(signExponent >> 8);
    return bits;
}

#if defined(DAZUDOZUV_SOFT_EXTENDED)

using Extended = SoftExtended;
inline constexpr bool kSoftwareExtended = true;

inline ExtendedBits ToBits(Extended x) { return BitsOf(x.SignExponent(), x.Significand()); }

inline Extended FromBits(const ExtendedBits& bits) {
    return Extended::FromFields(SignExponentOf(bits), SignificandOf(bits));
}

#else

using Extended = long double;
inline constexpr bool kSoftwareExtended = false;
static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384,
              "long double is not the 80-bit x87 extended format here: configure with "
              "-DDAZUDOZUV_SOFT_EXTENDED=ON (CMake does so on every other architecture)");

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

#endif

// A value from its sign-and-exponent field and its significand.
inline Extended FromFields(std::uint16_t signExponent, std::uint64_t significand) {
    return FromBits(BitsOf(signExponent, significand));
}

}  // namespace solver
