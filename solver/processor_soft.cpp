// The software extended type's setting: it always rounds to nearest at 64
// bits, so only its recorded conditions change.
#include "solver/processor.h"
#include "solver/soft_extended.h"

namespace solver::processor {

Setting Save() { return {}; }
void Restore(const Setting&) {}
void SetNormal() { soft::g_conditions = 0; }
bool IsNormal() { return soft::g_conditions == 0; }
void ClearConditions() { soft::g_conditions = 0; }
void ClearOverflow() { soft::g_conditions &= ~unsigned(soft::kOverflow); }

KeptConditions::KeptConditions() : saved_(soft::g_conditions) {}
KeptConditions::~KeptConditions() { soft::g_conditions = unsigned(saved_); }

}  // namespace solver::processor
