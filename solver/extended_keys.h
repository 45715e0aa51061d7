// Extended reals numbered in order: the key of a value counts the extended
// reals between it and 0, negative for negative values, so that consecutive
// extended reals have consecutive keys (+0 and -0 share the key 0).
//
//   Key(0) = 0    Key(smallest subnormal) = 1    Key(-smallest subnormal) = -1
//   Key(smallest normal) = 2^63    FromKey(Key(x) + 1) is the next extended real above x
//
// A magnitude key is the exponent field times 2^63 plus the significand
// without its integer bit, which runs without a gap from the subnormals
// (exponent field 0, no integer bit) into the normal range.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "solver/number_text.h"

namespace solver {

__extension__ typedef __int128 ExtendedKey;

struct ExtendedParts {
    std::uint64_t significand;    // with its explicit integer bit
    std::uint16_t exponentField;  // biased, 0..0x7FFF
    bool negative;
};

inline ExtendedParts PartsOf(Extended x) {
    const ExtendedBits raw = ToBits(x);
    ExtendedParts parts;
    // Bytes 0-7 are the significand, little-endian: on such a host, as they are.
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&parts.significand, raw.data(), 8);
    } else {
        parts.significand = 0;
        for (int i = 0; i < 8; ++i) parts.significand |= std::uint64_t(raw[i]) << (8 * i);
    }
    parts.exponentField = std::uint16_t((raw[9] & 0x7F) << 8 | raw[8]);
    parts.negative = (raw[9] & 0x80) != 0;
    return parts;
}

inline Extended FromParts(const ExtendedParts& parts) {
    ExtendedBits raw;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(raw.data(), &parts.significand, 8);
    } else {
        for (int i = 0; i < 8; ++i)
            raw[i] = static_cast<unsigned char>(parts.significand >> (8 * i));
    }
    raw[8] = static_cast<unsigned char>(parts.exponentField);
    raw[9] =
        static_cast<unsigned char>((parts.exponentField >> 8 & 0x7F) | (parts.negative ? 0x80 : 0));
    return FromBits(raw);
}

constexpr std::uint64_t kLowSignificandBits = (std::uint64_t(1) << 63) - 1;

// For finite values only.
inline ExtendedKey Key(Extended x) {
    const ExtendedParts p = PartsOf(x);
    const ExtendedKey magnitude =
        p.exponentField == 0
            ? ExtendedKey(p.significand)  // a pseudo-denormal lands on its normal twin
            : (ExtendedKey(p.exponentField) << 63) +
                  ExtendedKey(p.significand & kLowSignificandBits);
    return p.negative ? -magnitude : magnitude;
}

// The exponent field and significand of a key's magnitude; the field may be
// 0x7FFF for the key just above the largest finite value (2^16384).
inline ExtendedParts PartsOfKey(ExtendedKey key) {
    const bool negative = key < 0;
    const ExtendedKey magnitude = negative ? -key : key;
    ExtendedParts p;
    p.negative = negative;
    p.exponentField = std::uint16_t(magnitude >> 63);
    p.significand = std::uint64_t(magnitude) & kLowSignificandBits;
    if (p.exponentField != 0) p.significand |= std::uint64_t(1) << 63;
    return p;
}

inline Extended FromKey(ExtendedKey key) { return FromParts(PartsOfKey(key)); }

// The key of the largest finite extended real.
constexpr ExtendedKey kLargestKey = (ExtendedKey(0x7FFE) << 63) + ExtendedKey(kLowSignificandBits);

}  // namespace solver
