// The four fonts the program's windows ask for, with the installed,
// metric-compatible Debian fonts that stand in for them where they are
// missing (fonts-liberation, fonts-dejavu-core, fonts-comic-neue).
#pragma once

#include <functional>

class QString;
class QWidget;

namespace forms {

//   "MS Sans Serif" -> Liberation Sans    "Verdana" -> DejaVu Sans
//   "Courier New"   -> Liberation Mono    "Comic Sans MS" -> Comic Neue
// (one file per platform: an alias in Qt's font database on Linux, a
// substitution on Windows).
void InstallFontSubstitutes();

// Calls standIn(family, standInFamily) for each of the four families that
// is not installed while its stand-in is.
void ForEachMissingFamily(const std::function<void(const QString&, const QString&)>& standIn);

// QLineEdit and QPlainTextEdit lay their empty text out while they are
// constructed, before they have a font of their own, in the application's
// default font (the one a plain QFont() starts from): that font would be
// found and loaded for this alone, as the control then takes its parent's
// font. For the time of such a construction the default font is the
// parent's, so that the one layout uses the font the control keeps:
//
//   TEdit::TEdit(QWidget* parent) : QLineEdit(ParentFontAsDefault(parent)) {
//       RestoreDefaultFont();
//
// The default font is swapped in place: no event is sent, and the
// application keeps following the desktop's font.
QWidget* ParentFontAsDefault(QWidget* parent);
void RestoreDefaultFont();

}  // namespace forms
