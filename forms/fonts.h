// The four fonts the program's windows ask for, with the installed,
// metric-compatible Debian fonts that stand in for them where they are
// missing (fonts-liberation, fonts-dejavu-core, fonts-comic-neue).
#pragma once

namespace forms {

//   "MS Sans Serif" -> Liberation Sans    "Verdana" -> DejaVu Sans
//   "Courier New"   -> Liberation Mono    "Comic Sans MS" -> Comic Neue
// From then on a widget given a font of a missing family gets the same font
// in its stand-in family at once, as the font is set: the font is looked up
// by a family that is installed, so Qt never searches fallbacks for the
// missing one (a QFont::insertSubstitution would first have fontconfig sort
// every installed font for it, about a quarter of the program's start-up).
// A family that is installed keeps its own fonts.
void InstallFontSubstitutes();

}  // namespace forms
