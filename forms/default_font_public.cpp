// Without Qt's private headers a field is built as Qt builds it
// (default_font.h).
#include "forms/default_font.h"

namespace forms {

QWidget* ParentFontAsDefault(QWidget* parent) { return parent; }
void RestoreDefaultFont() {}

}  // namespace forms
