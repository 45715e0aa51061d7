#include "forms/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformfontdatabase.h>

namespace forms {
namespace {

// Held only while a control is constructed: no font outlives the
// application object.
std::optional<QFont> savedDefaultFont;

}  // namespace

void InstallFontSubstitutes() {
    static const struct {
        const char* family;
        const char* substitute;
    } kSubstitutes[] = {
        {"MS Sans Serif", "Liberation Sans"},
        {"Verdana", "DejaVu Sans"},
        {"Courier New", "Liberation Mono"},
        {"Comic Sans MS", "Comic Neue"},
    };
    // A missing family becomes a second name of its stand-in, so that a
    // request for it matches at once. A substitution (QFont::insertSubstitution)
    // would give the same font, but Qt then first has fontconfig sort every
    // installed font twice per family, for fallbacks that are never used.
    // Aliases live in Qt's font database, which the platform fills once;
    // an installed family keeps its own fonts.
    const QStringList installed = QFontDatabase::families();
    const auto isInstalled = [&](const char* family) {
        return installed.contains(QString::fromLatin1(family), Qt::CaseInsensitive);
    };
    for (const auto& s : kSubstitutes)
        if (!isInstalled(s.family) && isInstalled(s.substitute))
            QPlatformFontDatabase::registerAliasToFontFamily(QString::fromLatin1(s.substitute),
                                                             QString::fromLatin1(s.family));
}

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
