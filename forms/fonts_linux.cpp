#include <qpa/qplatformfontdatabase.h>

#include <QFontDatabase>
#include <QStringList>

#include "forms/fonts.h"

namespace forms {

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

}  // namespace forms
