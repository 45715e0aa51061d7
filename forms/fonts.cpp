#include "forms/fonts.h"

#include <QFont>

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
    // A substitute is only tried when the family itself is not installed, so
    // no list of the installed fonts is needed (building one costs start-up).
    for (const auto& s : kSubstitutes)
        QFont::insertSubstitution(QString::fromLatin1(s.family), QString::fromLatin1(s.substitute));
}

}  // namespace forms
