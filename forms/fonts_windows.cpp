#include <QFont>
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
    // Windows has the four families. Where one is missing (under Wine, which
    // offers the host's fonts), its stand-in is a substitution: Qt's Windows
    // font engines are made by family name, so a second name of the stand-in
    // in Qt's database would still ask Windows for the missing family.
    const QStringList installed = QFontDatabase::families();
    const auto isInstalled = [&](const char* family) {
        return installed.contains(QString::fromLatin1(family), Qt::CaseInsensitive);
    };
    for (const auto& s : kSubstitutes)
        if (!isInstalled(s.family) && isInstalled(s.substitute))
            QFont::insertSubstitution(QString::fromLatin1(s.family),
                                      QString::fromLatin1(s.substitute));
}

}  // namespace forms
