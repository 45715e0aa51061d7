// The one use of a private Qt interface: the application's default font,
// swapped in place while a field is built (default_font.h).
#include <private/qguiapplication_p.h>

#include <QFont>
#include <QGuiApplication>
#include <QWidget>
#include <optional>

#include "forms/default_font.h"

namespace forms {
namespace {

// Held only while a control is constructed: no font outlives the
// application object.
std::optional<QFont> savedDefaultFont;

}  // namespace

QWidget* ParentFontAsDefault(QWidget* parent) {
    QGuiApplication::font();  // the default font exists from here on
    QFont* defaultFont = QGuiApplicationPrivate::app_font;
    if (parent && defaultFont && !savedDefaultFont) {
        savedDefaultFont = *defaultFont;
        // What the parent does not set stays the default font's.
        *defaultFont = parent->font().resolve(*savedDefaultFont);
    }
    return parent;
}

void RestoreDefaultFont() {
    if (!savedDefaultFont) return;
    *QGuiApplicationPrivate::app_font = *savedDefaultFont;
    savedDefaultFont.reset();
}

}  // namespace forms
