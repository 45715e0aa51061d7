// The four fonts the program's windows ask for, with the installed,
// metric-compatible Debian fonts that stand in for them where they are
// missing (fonts-liberation, fonts-dejavu-core, fonts-comic-neue).
#pragma once

namespace forms {

//   "MS Sans Serif" -> Liberation Sans    "Verdana" -> DejaVu Sans
//   "Courier New"   -> Liberation Mono    "Comic Sans MS" -> Comic Neue
void InstallFontSubstitutes();

}  // namespace forms
