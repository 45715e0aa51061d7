// Unsigned 128-bit integers as two 64-bit halves, with the few operations
// the software extended type and the keys of extended reals need. Where the
// compiler has unsigned __int128 the products and quotients use it; 32-bit
// compilers get the same results from 32-bit pieces.
#pragma once

#include <cstdint>

namespace solver {

struct U128 {
    std::uint64_t hi = 0, lo = 0;
    friend constexpr bool operator==(const U128&, const U128&) = default;
};

constexpr U128 Add(U128 x, U128 y) {
    const std::uint64_t lo = x.lo + y.lo;
    return {x.hi + y.hi + (lo < x.lo ? 1u : 0u), lo};
}

constexpr U128 Sub(U128 x, U128 y) { return {x.hi - y.hi - (x.lo < y.lo ? 1u : 0u), x.lo - y.lo}; }

constexpr bool Less(U128 x, U128 y) { return x.hi != y.hi ? x.hi < y.hi : x.lo < y.lo; }

// x << n and x >> n for 0 <= n < 128.
constexpr U128 ShiftLeft(U128 x, int n) {
    if (n == 0) return x;
    if (n >= 64) return {x.lo << (n - 64), 0};
    return {x.hi << n | x.lo >> (64 - n), x.lo << n};
}
constexpr U128 ShiftRight(U128 x, int n) {
    if (n == 0) return x;
    if (n >= 64) return {0, x.hi >> (n - 64)};
    return {x.hi >> n, x.lo >> n | x.hi << (64 - n)};
}

inline int CountLeadingZeros(std::uint64_t x) { return x == 0 ? 64 : __builtin_clzll(x); }

inline int CountLeadingZeros(U128 x) {
    return x.hi != 0 ? CountLeadingZeros(x.hi) : 64 + CountLeadingZeros(x.lo);
}

// The full product of two 64-bit integers.
inline U128 Multiply64(std::uint64_t x, std::uint64_t y) {
#if defined(__SIZEOF_INT128__)
    __extension__ typedef unsigned __int128 Native;
    const Native p = Native(x) * y;
    return {std::uint64_t(p >> 64), std::uint64_t(p)};
#else
    const std::uint64_t x0 = x & 0xFFFFFFFFu, x1 = x >> 32, y0 = y & 0xFFFFFFFFu, y1 = y >> 32;
    const std::uint64_t p00 = x0 * y0, p01 = x0 * y1, p10 = x1 * y0, p11 = x1 * y1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFFu)};
#endif
}

// (hi·2^64 + lo) / d and its remainder, for hi < d.
inline std::uint64_t Divide128(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                               std::uint64_t& remainder) {
#if defined(__SIZEOF_INT128__)
    __extension__ typedef unsigned __int128 Native;
    const Native n = Native(hi) << 64 | lo;
    const std::uint64_t q = std::uint64_t(n / d);
    remainder = lo - q * d;
    return q;
#else
    // Schoolbook division by 32-bit digits (Hacker's Delight, divlu), on
    // operands shifted so that d has its top bit set.
    const int shift = CountLeadingZeros(d);
    if (shift != 0) {
        d <<= shift;
        hi = hi << shift | lo >> (64 - shift);
        lo <<= shift;
    }
    constexpr std::uint64_t b = std::uint64_t(1) << 32;
    const std::uint64_t d1 = d >> 32, d0 = d & 0xFFFFFFFFu;
    const std::uint64_t un1 = lo >> 32, un0 = lo & 0xFFFFFFFFu;
    std::uint64_t q1 = hi / d1, rhat = hi - q1 * d1;
    while (q1 >= b || q1 * d0 > b * rhat + un1) {
        --q1;
        rhat += d1;
        if (rhat >= b) break;
    }
    const std::uint64_t un21 = hi * b + un1 - q1 * d;
    std::uint64_t q0 = un21 / d1;
    rhat = un21 - q0 * d1;
    while (q0 >= b || q0 * d0 > b * rhat + un0) {
        --q0;
        rhat += d1;
        if (rhat >= b) break;
    }
    remainder = (un21 * b + un0 - q0 * d) >> shift;
    return q1 * b + q0;
#endif
}

}  // namespace solver
