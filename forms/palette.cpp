#include "forms/palette.h"

#include <algorithm>
#include <cmath>

namespace forms {
namespace {

double Channel(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * Channel(rgb.red()) + 0.7152 * Channel(rgb.green()) +
           0.0722 * Channel(rgb.blue());
}

bool Readable(const QColor& text, const QColor& background) {
    return ContrastRatio(text, background) >= kMinimumContrast;
}

// Whether the desktop palette's texts can stand on the designed colours: the
// window's own colour behind labels, and white behind the fields' text.
bool FitsDesignedColours(const QPalette& desktop, const QColor& window) {
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        if (!Readable(desktop.color(group, QPalette::WindowText), window) ||
            !Readable(desktop.color(group, QPalette::Text), desktop.color(group, QPalette::Base)) ||
            !Readable(desktop.color(group, QPalette::Text), Qt::white) ||
            !Readable(desktop.color(group, QPalette::ButtonText),
                      desktop.color(group, QPalette::Button)))
            return false;
    }
    return true;
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette LightPalette() {
    // The colours of Qt's built-in light palette.
    const QColor window(239, 239, 239);
    const QColor light = window.lighter(150);
    const QColor mid = window.darker(130);
    const QColor dark = window.darker(150);
    const QColor shadow = dark.darker(135);
    const QColor disabledText(190, 190, 190);
    QColor placeholder(Qt::black);
    placeholder.setAlpha(128);

    QPalette p(Qt::black, window, light, dark, mid, Qt::black, Qt::white);
    p.setColor(QPalette::Midlight, mid.lighter(110));
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::Shadow, shadow);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(48, 140, 198));
    p.setColor(QPalette::Link, QColor(0, 0, 255));
    p.setColor(QPalette::LinkVisited, QColor(255, 0, 255));
    p.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    p.setColor(QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::PlaceholderText, placeholder);
    p.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    p.setColor(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    p.setColor(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    return p;
}

QPalette FormPalette(const QPalette& desktop, const QColor& window) {
    QPalette p = FitsDesignedColours(desktop, window) ? desktop : LightPalette();
    p.setColor(QPalette::Window, window);
    // Every role counts as set, so that no control takes a role of the
    // desktop palette in its place.
    p.setResolveMask(~QPalette::ResolveMask(0));
    return p;
}

}  // namespace forms
