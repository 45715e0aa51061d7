// The palette a window is drawn with. The program's windows keep their
// designed colours (the window colour, the white fields, the blue "?", the
// red rule) whatever the desktop's theme, so their texts must keep the dark
// colours of a light palette: a dark or high-contrast desktop palette would
// put white text on the designed light grey.
//
//   FormPalette(lightDesktop, designed) == lightDesktop with Window = designed
//   FormPalette(darkDesktop,  designed) == LightPalette() with Window = designed
//
// A desktop palette is kept when its texts read well on the designed
// colours (ContrastRatio() >= kMinimumContrast, the WCAG 2 AA level for
// text); any other is replaced by LightPalette(). Menus, tooltips, notices
// and the error box are separate windows and follow the desktop palette.
#pragma once

#include <QColor>
#include <QPalette>

namespace forms {

// WCAG 2 contrast ratio of two opaque colours, from 1 (same luminance) to
// 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);
inline constexpr double kMinimumContrast = 4.5;

// Qt's own light palette (the one it uses without a desktop theme): black
// texts on white fields, light grey buttons, blue selection.
QPalette LightPalette();

// The palette for a window of colour `window` on a desktop whose palette is
// `desktop`.
QPalette FormPalette(const QPalette& desktop, const QColor& window);

}  // namespace forms
