// The processor's share of the arithmetic setting, one file per kind of
// extended arithmetic: processor_x87.cpp (the x87's control word, rounding
// mode and status flags) and processor_soft.cpp (the software type's
// recorded conditions; it has nothing else to set).
#pragma once

#include <cstdint>

namespace solver::processor {

// What ArithmeticSettingGuard saves and puts back.
struct Setting {
    std::uint16_t controlWord = 0;
    int rounding = 0;
};
Setting Save();
void Restore(const Setting& setting);

// Round to nearest, 64-bit significand, every exception masked, no flag raised.
void SetNormal();
// The normal setting, with none of the failing conditions (overflow, invalid,
// division by zero) raised; inexact, underflow and denormal are ordinary.
bool IsNormal();
void ClearConditions();
void ClearOverflow();

// Puts the raised conditions back as they were when it goes out of scope:
// for computations whose conditions must stay their own.
class KeptConditions {
public:
    KeptConditions();
    ~KeptConditions();
    KeptConditions(const KeptConditions&) = delete;
    KeptConditions& operator=(const KeptConditions&) = delete;

private:
    unsigned long saved_;
};

}  // namespace solver::processor
