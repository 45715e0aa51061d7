#include "forms/sizeable_form.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <algorithm>

#include "forms/accessible_role.h"

namespace forms {

TSizeableForm::TSizeableForm(QWidget* parent) : TForm(parent) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    // Closing it never ends the program; only the main form does.
    setAttribute(Qt::WA_QuitOnClose, false);
    // A normal window to screen readers (a frame), not a dialog.
    static const bool roleRegistered =
        (RegisterAccessibleRole("forms::TSizeableForm", QAccessible::Window), true);
    Q_UNUSED(roleRegistered);
}

void TSizeableForm::Loaded(QSize minimum) {
    const QSize designed = size();
    TForm::Loaded();
    setMinimumSize(minimum);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(designed);
}

void TSizeableForm::ShowBeside(const std::vector<QWidget*>& others) {
    if (!placed_ && !others.empty()) {
        placed_ = true;
        // The frame of a window already shown tells the frame of this one.
        QSize frame(0, 0);
        std::vector<QRect> taken;
        for (QWidget* other : others) {
            if (!other) continue;
            if (other->isVisible() && frame.isNull())
                frame = other->frameGeometry().size() - other->geometry().size();
            const auto* form = qobject_cast<TForm*>(other);
            QRect place = other->frameGeometry();
            if (form && !other->isVisible()) place.moveTopLeft(form->designedPosition());
            taken.push_back(place);
        }
        QScreen* screen =
            others.front()->screen() ? others.front()->screen() : QGuiApplication::primaryScreen();
        const QRect outer =
            PlaceClear(size() + frame, minimumSize() + frame, screen->availableGeometry(), taken);
        resize(outer.size() - frame);
        setDesignedPosition(outer.topLeft());
    }
    Show();
}

void TSizeableForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    TForm::keyPressEvent(event);
}

QRect PlaceClear(QSize preferred, QSize minimum, const QRect& screen,
                 const std::vector<QRect>& taken) {
    constexpr int gap = 8;
    QRect area;
    for (const QRect& r : taken) area |= r;
    if (area.isNull()) {
        const QSize size = preferred.boundedTo(screen.size());
        return QRect(screen.center() - QPoint(size.width() / 2, size.height() / 2), size);
    }
    // The free bands around the taken area, each as wide or high as the
    // screen the other way.
    const QRect bands[] = {
        QRect(QPoint(area.right() + 1 + gap, screen.top()), screen.bottomRight()),
        QRect(QPoint(screen.left(), area.bottom() + 1 + gap), screen.bottomRight()),
        QRect(screen.topLeft(), QPoint(area.left() - 1 - gap, screen.bottom())),
        QRect(screen.topLeft(), QPoint(screen.right(), area.top() - 1 - gap)),
    };
    QRect best;
    long long bestArea = -1;
    for (int i = 0; i < 4; ++i) {
        const QRect band = bands[i] & screen;
        const QSize size = preferred.boundedTo(band.size());
        if (band.isEmpty() || size.width() < minimum.width() || size.height() < minimum.height())
            continue;
        // Next to the taken area, level with its top (or its left).
        QPoint at;
        switch (i) {
            case 0:
                at = {band.left(), area.top()};
                break;
            case 1:
                at = {area.left(), band.top()};
                break;
            case 2:
                at = {band.right() + 1 - size.width(), area.top()};
                break;
            default:
                at = {area.left(), band.bottom() + 1 - size.height()};
                break;
        }
        QRect place(at, size);
        place.moveBottom(std::min(place.bottom(), band.bottom()));
        place.moveRight(std::min(place.right(), band.right()));
        place.moveTop(std::max(place.top(), band.top()));
        place.moveLeft(std::max(place.left(), band.left()));
        const long long pixels = 1LL * size.width() * size.height();
        if (pixels > bestArea) {
            best = place;
            bestArea = pixels;
        }
    }
    if (bestArea >= 0) return best;
    // Nowhere clear: as large as allowed, wholly on screen, at its right.
    const QSize size =
        preferred.boundedTo(screen.size()).expandedTo(minimum).boundedTo(screen.size());
    return QRect(QPoint(screen.right() + 1 - size.width(), screen.top()), size);
}

}  // namespace forms
