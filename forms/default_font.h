// The application's default font while a field is built.
//
// QLineEdit and QPlainTextEdit lay their empty text out while they are
// constructed, before they have a font of their own, in the application's
// default font (the one a plain QFont() starts from): that font is found and
// loaded for this alone, as the control then takes its parent's font, about
// 6 % of the program's start-up (6.1 M of 103 M instructions). Where Qt's
// private headers are at hand (DAZUDOZUV_QT_PRIVATE_DEFAULT_FONT, on when
// they are found), the default font is the parent's for the time of such a
// construction, so that the one layout uses the font the control keeps:
//
//   TEdit::TEdit(QWidget* parent) : QLineEdit(ParentFontAsDefault(parent)) {
//       RestoreDefaultFont();
//
// The default font is swapped in place: no event is sent, and the
// application keeps following the desktop's font. Without the private
// headers (the Debian package, which must not be tied to Qt's exact build)
// both do nothing and the control is built as Qt builds it.
#pragma once

class QWidget;

namespace forms {

QWidget* ParentFontAsDefault(QWidget* parent);
void RestoreDefaultFont();

}  // namespace forms
