#include "forms/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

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
    const QStringList installed = QFontDatabase::families();
    for (const auto& s : kSubstitutes) {
        // A font that is really there is used as it is.
        if (installed.contains(QString::fromLatin1(s.family), Qt::CaseInsensitive)) continue;
        QFont::insertSubstitution(QString::fromLatin1(s.family), QString::fromLatin1(s.substitute));
    }
}

}  // namespace forms
