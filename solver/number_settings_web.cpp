// The web page has no regional setting the core could read: the page reads
// the browser's decimal separator and sets it (web/page.js). Until then, and
// for a language whose separator is not one Windows-1252 character, ".".
#include "solver/number_text.h"

namespace solver {

void ReadNumberSettings() { SetDecimalSeparator('.'); }

}  // namespace solver
