#include <qpa/qplatformfontdatabase.h>

#include "forms/fonts.h"

namespace forms {

void InstallFontSubstitutes() {
    // A missing family becomes a second name of its stand-in, so that a
    // request for it matches at once. A substitution (QFont::insertSubstitution)
    // would give the same font, but Qt then first has fontconfig sort every
    // installed font twice per family, for fallbacks that are never used.
    // Aliases live in Qt's font database, which the platform fills once;
    // an installed family keeps its own fonts.
    ForEachMissingFamily([](const QString& family, const QString& standIn) {
        QPlatformFontDatabase::registerAliasToFontFamily(standIn, family);
    });
}

}  // namespace forms
