#include "forms/shape.h"

#include <QPainter>

#include "forms/accessible_role.h"

namespace forms {

// A shape is decoration: screen readers present it as a separator, not as
// content.
TShape::TShape(QWidget* parent) : QWidget(parent) {
    static const bool registered =
        (RegisterAccessibleRole("forms::TShape", QAccessible::Separator), true);
    Q_UNUSED(registered);
    setFocusPolicy(Qt::NoFocus);
}

void TShape::setPenColor(const QColor& color) {
    pen_ = color;
    update();
}

void TShape::setBrushColor(const QColor& color) {
    brush_ = color;
    update();
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), brush_);
    // The outline covers the outermost pixels; a rule of height 1 is all pen.
    const int w = width(), h = height();
    painter.fillRect(0, 0, w, 1, pen_);
    painter.fillRect(0, h - 1, w, 1, pen_);
    painter.fillRect(0, 0, 1, h, pen_);
    painter.fillRect(w - 1, 0, 1, h, pen_);
}

}  // namespace forms
