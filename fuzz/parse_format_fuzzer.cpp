// libFuzzer target over the two conversions. The input is read twice: as
// ten-byte extended reals, one after another, and as a number text. Any
// broken property aborts.
//
//   - FormatNumber never writes more than 23 characters, whatever the bits.
//   - A finite value survives printing: the printed text, read back and
//     printed again, gives the same text. The exceptions are texts that read
//     back as a subnormal (just below the smallest normal magnitude, which
//     then prints as "0"). The largest finite value prints rounded down, so
//     no printed text overflows when read back.
//   - ParseNumber returns only finite values and fails only with
//     EConvertError, with the whole text in its message.
//   - Both leave the normal arithmetic setting with nothing pending.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "solver/arithmetic.h"
#include "solver/failures.h"
#include "solver/number_text.h"

namespace {

using solver::Extended;

void Check(bool ok) {
    if (!ok) std::abort();
}

void CheckNormalState() { Check(solver::CurrentArithmetic() == solver::ArithmeticState{}); }

// Finite by its encoding: not the top exponent, and either exponent 0 (zero,
// subnormal, pseudo-denormal) or the integer bit set (unnormals are not
// numbers). Decided on the bits, since comparing an unsupported encoding
// would itself be an invalid operation.
bool IsFiniteEncoding(Extended x) {
    const solver::ExtendedBits raw = solver::ToBits(x);
    const unsigned exponent = unsigned(raw[9] & 0x7F) << 8 | raw[8];
    return exponent != 0x7FFF && (exponent == 0 || (raw[7] >> 7) != 0);
}

void CheckRoundTrip(Extended x) {
    const std::string text = solver::FormatNumber(x);
    Check(text.size() <= 23);
    CheckNormalState();
    if (!IsFiniteEncoding(x)) return;
    Extended back = 0;
    try {
        back = solver::ParseNumber(text);
    } catch (...) {
        std::abort();
    }
    Check(solver::isfinite(back));
    if (back != 0 && solver::fabs(back) < std::numeric_limits<Extended>::min())
        return;  // read back as a subnormal
    Check(solver::FormatNumber(back) == text);
    CheckNormalState();
}

void FuzzText(std::string_view text) {
    Extended v = 0;
    try {
        v = solver::ParseNumber(text);
    } catch (const solver::EConvertError& e) {
        const std::string expected =
            "'" + std::string(text) + "' n'est pas une valeur en virgule flottante correcte";
        Check(e.Message() == expected);
        CheckNormalState();
        return;
    } catch (...) {
        std::abort();
    }
    Check(solver::isfinite(v));
    CheckNormalState();
    CheckRoundTrip(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool initialised = [] {
        solver::InitArithmetic();
        solver::SetDecimalSeparator(',');
        return true;
    }();
    (void)initialised;

    for (std::size_t at = 0; at + 10 <= size; at += 10) {
        solver::ExtendedBits raw;
        std::memcpy(raw.data(), data + at, raw.size());
        CheckRoundTrip(solver::FromBits(raw));
    }
    FuzzText(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
