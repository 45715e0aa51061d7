#include <QFont>

#include "forms/fonts.h"

namespace forms {

void InstallFontSubstitutes() {
    // Windows has the four families. Where one is missing (under Wine, which
    // offers the host's fonts), its stand-in is a substitution: Qt's Windows
    // font engines are made by family name, so a second name of the stand-in
    // in Qt's database would still ask Windows for the missing family.
    ForEachMissingFamily([](const QString& family, const QString& standIn) {
        QFont::insertSubstitution(family, standIn);
    });
}

}  // namespace forms
