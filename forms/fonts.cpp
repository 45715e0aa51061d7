#include "forms/fonts.h"

#include <private/qguiapplication_p.h>

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <QWidget>
#include <optional>

namespace forms {
namespace {

// Held only while a control is constructed: no font outlives the
// application object.
std::optional<QFont> savedDefaultFont;

}  // namespace

void ForEachMissingFamily(const std::function<void(const QString&, const QString&)>& standIn) {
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
    const auto isInstalled = [&](const char* family) {
        return installed.contains(QString::fromLatin1(family), Qt::CaseInsensitive);
    };
    for (const auto& s : kSubstitutes)
        if (!isInstalled(s.family) && isInstalled(s.substitute))
            standIn(QString::fromLatin1(s.family), QString::fromLatin1(s.substitute));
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
