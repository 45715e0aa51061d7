// The x87's control word, rounding mode and status flags.
#include <cfenv>

#include "solver/processor.h"

#if !defined(__i386__) && !defined(__x86_64__)
#error "processor_x87.cpp needs an x87; other machines use the software extended type"
#endif

namespace solver::processor {
namespace {

// x87 control word: all exceptions masked (0x3F), 64-bit significand (0x300),
// round to nearest (0x000). Bit 6 reads as 1 on every x87.
constexpr std::uint16_t kNormalControlWord = 0x037F;
constexpr std::uint16_t kControlWordMask = 0x0F3F;

std::uint16_t ControlWord() {
    std::uint16_t cw;
    asm volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

void SetControlWord(std::uint16_t cw) { asm volatile("fldcw %0" : : "m"(cw)); }

}  // namespace

Setting Save() { return {ControlWord(), std::fegetround()}; }

void Restore(const Setting& setting) {
    SetControlWord(setting.controlWord);
    std::fesetround(setting.rounding);
}

void SetNormal() {
    SetControlWord(kNormalControlWord);
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
}

bool IsNormal() {
    return (ControlWord() & kControlWordMask) == (kNormalControlWord & kControlWordMask) &&
           std::fegetround() == FE_TONEAREST &&
           std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO) == 0;
}

void ClearConditions() { std::feclearexcept(FE_ALL_EXCEPT); }
void ClearOverflow() { std::feclearexcept(FE_OVERFLOW); }

KeptConditions::KeptConditions() {
    std::fexcept_t flags;
    std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
    saved_ = flags;
}

KeptConditions::~KeptConditions() {
    const std::fexcept_t flags = static_cast<std::fexcept_t>(saved_);
    std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
}

}  // namespace solver::processor
