// Seeded random extended reals for the tests that compare arithmetic bit for
// bit: weighted towards the places where an implementation goes wrong
// (subnormals and the edge of the normal range, overflow, cancellation,
// ties, infinities, NaNs and the encodings the x87 refuses).
#pragma once

#include <cstdint>
#include <random>

#include "support.h"

namespace solver_test {

class ExtendedOperands {
public:
    explicit ExtendedOperands(std::uint64_t seed) : rng_(seed) {}

    Extended Next() {
        const std::uint64_t m = rng_();
        const unsigned sign = (rng_() & 1) ? 0x8000u : 0u;
        switch (Below(20)) {
            case 0:
            case 1:
            case 2:  // anywhere in the range
                return Make(sign | unsigned(1 + Below(0x7FFE)), m | kTop);
            case 3:
            case 4:
            case 5:  // near 1, where sums cancel and products stay in range
                return Make(sign | unsigned(16383 - 40 + Below(80)), m | kTop);
            case 6:
            case 7:  // subnormals, dense near the smallest ones
                return Make(sign, m >> Below(64));
            case 8:
            case 9:  // the bottom of the normal range
                return Make(sign | unsigned(1 + Below(70)), m | kTop);
            case 10:
            case 11:  // the top of the range: sums and products overflow
                return Make(sign | unsigned(0x7FFE - Below(70)), m | kTop);
            case 12:  // short significands: exact results and ties
                return Make(sign | unsigned(16383 - 70 + Below(140)),
                            (m | kTop) & ~(~std::uint64_t(0) >> Below(20)));
            case 13:  // a neighbour of the previous operand: cancellation
                return Make(SignExponentOf(last_) ^ (rng_() & 1 ? 0x8000u : 0u),
                            SignificandOf(last_) + (rng_() & 0xFF) - 0x80);
            case 14: {  // zeros, infinities, NaNs
                static constexpr std::uint64_t kSpecial[] = {
                    0, kTop, kTop | 1, kTop | (kTop >> 1), (kTop >> 1) | 5, kTop | (kTop >> 1) | 7};
                const std::uint64_t s = kSpecial[Below(6)];
                return Make(sign | (s == 0 ? 0u : 0x7FFFu), s);
            }
            case 15:  // unsupported encodings: unnormals, pseudo-infinities, pseudo-denormals
                return Make(sign | unsigned(Below(3) == 0 ? 0
                                            : Below(2)    ? 0x7FFF
                                                          : 1 + Below(0x7FFE)),
                            Below(3) == 0 ? (m | kTop) : (m & ~kTop));
            case 16:  // integers
                return Extended(std::int64_t(m) >> Below(64));
            default:  // any ten bytes
                return Make(unsigned(rng_() & 0xFFFF), m);
        }
    }

    std::uint64_t Below(std::uint64_t n) { return rng_() % n; }
    std::uint64_t Bits() { return rng_(); }

private:
    static constexpr std::uint64_t kTop = std::uint64_t(1) << 63;
    Extended Make(unsigned signExponent, std::uint64_t m) {
        return last_ = FromBits(static_cast<std::uint16_t>(signExponent), m);
    }
    std::mt19937_64 rng_;
    Extended last_ = 1;
};

}  // namespace solver_test
