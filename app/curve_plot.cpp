/*
 * Draws a second-degree, linear or constant function as a Qt widget and turns mouse and keyboard
 * input into changes of one view rectangle. Wheel, drag and key handlers compute a new view with
 * the curve:: functions and hand it to SetView, which stores it, schedules a repaint and refreshes
 * the status text. Painting reads that state without changing it: the curve is traced first, the
 * labels are laid out around the trace, then everything is drawn from back to front. While no
 * function is set, a message takes the drawing's place and moving the view has no effect.
 */
#include "app/curve_plot.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <cmath>

#include "app/curve_labels.h"
#include "forms/text.h"
#include "solver/extended_math.h"

using curve::Extended;

const char* const CurvePlot::kHint =
    "Molette ou + et - : zoom ; glisser ou fl\xE8"
    "ches : d\xE9"
    "placement ; "
    "D\xE9"
    "but ou 0 : vue d'ensemble.";

namespace {

const Extended kWheelZoom = 0.8L;  // one notch of the wheel or one "+"
const Extended kKeyPan = 0.1L;     // one arrow key, in half-extents

// Linear mix of each channel: 0 gives `from`, 1 gives `to`. White towards black by 0.11 gives a
// grey of 0.89. Alpha is not carried over, so the result is opaque.
QColor Blend(const QColor& from, const QColor& to, qreal amount) {
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * amount,
                            from.greenF() + (to.greenF() - from.greenF()) * amount,
                            from.blueF() + (to.blueF() - from.blueF()) * amount);
}

// The middle of the device pixel that holds px, for one-pixel lines that
// stay crisp at any device pixel ratio.
double Snap(double px, qreal ratio) { return (std::floor(px * ratio) + 0.5) / ratio; }

struct Palette {
    QColor background, text, grid, axis, symmetry, curve, root, vertex;
};

Palette PaletteFor(const CurvePlot& plot) {
    Palette p;
    p.background = plot.BackgroundColor();
    p.text = plot.palette().color(QPalette::Text);
    // The theme is judged by the background alone: below half lightness, the root and vertex
    // colours switch to brighter shades, and the grid gets a stronger mix.
    const bool dark = p.background.lightness() < 128;
    p.grid = Blend(p.background, p.text, dark ? 0.16 : 0.11);
    p.axis = Blend(p.background, p.text, 0.7);
    p.symmetry = Blend(p.background, p.text, 0.45);
    p.curve = plot.CurveColor();
    p.root = dark ? QColor(255, 128, 112) : QColor(196, 32, 32);
    p.vertex = dark ? QColor(96, 208, 128) : QColor(0, 128, 64);
    return p;
}

// A text on a box of the background colour, so that neither the grid nor
// the curve runs through it.
void DrawLabel(QPainter& painter, const Palette& colours, const curve::Label& label) {
    QColor shade = colours.background;
    shade.setAlphaF(0.85);
    const QRectF box(label.box.left, label.box.top, label.box.width, label.box.height);
    painter.fillRect(box, shade);
    painter.drawText(box, Qt::AlignCenter, forms::ToQt(label.text));
}

}  // namespace

// Mouse tracking is what brings move events while no button is held, which the coordinates in the
// status line depend on. WA_OpaquePaintEvent tells Qt not to erase the widget first, so Paint must
// cover every pixel; it does so by filling its bounds before anything else.
CurvePlot::CurvePlot(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    setToolTip(forms::ToQt(kHint));
}

void CurvePlot::SetFunction(const curve::Function& f) {
    function_ = f;
    message_.clear();
    // function_ must be set before this call: SetView reports the coordinates under the pointer,
    // which stay empty without a function.
    SetView(curve::Frame(f));
}

void CurvePlot::SetMessage(const std::string& message) {
    function_.reset();
    message_ = message;
    update();
    Status("");
}

void CurvePlot::SetView(const curve::View& view) {
    view_ = view;
    update();
    // The point under the pointer changed with the view.
    if (pointer_)
        ReportPointer(*pointer_);
    else
        Status("");
}

void CurvePlot::ShowOverview() {
    if (function_) SetView(curve::Frame(*function_));
}

void CurvePlot::SetOnStatus(std::function<void(const std::string&)> onStatus) {
    onStatus_ = std::move(onStatus);
    // Goes straight to the new callback, so its status line starts out empty.
    Status("");
}

QColor CurvePlot::BackgroundColor() const { return palette().color(QPalette::Base); }

QColor CurvePlot::CurveColor() const {
    return BackgroundColor().lightness() < 128 ? QColor(100, 170, 255) : QColor(0, 84, 200);
}

QImage CurvePlot::Image(QSize size, qreal ratio) const {
    // The image is allocated in device pixels and its contents start undefined; 640 x 400 at ratio
    // 2 makes 1280 x 800. The ratio has to be set before the painter is opened, so that Paint can
    // go on working in logical pixels.
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    Paint(painter, size);
    return image;
}

void CurvePlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter, size());
}

void CurvePlot::Paint(QPainter& painter, QSize size) const {
    using forms::ToQt;
    const Palette colours = PaletteFor(*this);
    // Taken from the device being painted, not from the widget, since Image may ask for another
    // ratio than the screen's.
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QRectF bounds(QPointF(0, 0), QSizeF(size));
    painter.setFont(font());
    painter.fillRect(bounds, colours.background);
    painter.setPen(colours.text);
    if (!function_) {
        painter.drawText(bounds.adjusted(16, 16, -16, -16), Qt::AlignCenter | Qt::TextWordWrap,
                         ToQt(message_));
        return;
    }
    const curve::Function& f = *function_;
    const double width = size.width(), height = size.height();
    const curve::Transform t(view_, width, height);
    const QFontMetricsF fm(font());

    // One sample per device pixel and a tolerance of a twentieth of one: at ratio 2, 0.5 and 0.025
    // logical pixels. The same polylines go to LayOut and to the drawing below, so labels avoid
    // the curve exactly as drawn.
    const auto lines = curve::Trace(f, t, 1 / ratio, 0.05 / ratio);
    const auto textWidth = [&fm](const std::string& text) {
        return fm.horizontalAdvance(ToQt(text));
    };
    const curve::Layout layout = curve::LayOut(f, t, fm.height(), textWidth, lines);

    painter.setPen(QPen(colours.grid, 1 / ratio));
    for (const auto& tick : layout.xTicks) {
        // At ratio 1, 100.3 becomes 100.5; at ratio 2 it becomes 100.25, the middle of device
        // pixel 200.
        const double x = Snap(t.X(tick.value), ratio);
        painter.drawLine(QPointF(x, 0), QPointF(x, height));
    }
    for (const auto& tick : layout.yTicks) {
        const double y = Snap(t.Y(tick.value), ratio);
        painter.drawLine(QPointF(0, y), QPointF(width, y));
    }

    // The axes where they cross the view.
    painter.setPen(QPen(colours.axis, std::max<qreal>(1, std::round(ratio)) / ratio));
    if (layout.axisRow) {
        const double y = Snap(*layout.axisRow, ratio);
        painter.drawLine(QPointF(0, y), QPointF(width, y));
    }
    if (layout.axisColumn) {
        const double x = Snap(*layout.axisColumn, ratio);
        painter.drawLine(QPointF(x, 0), QPointF(x, height));
    }
    if (layout.symmetryColumn) {
        QPen dashed(colours.symmetry, 1 / ratio, Qt::DashLine);
        // Qt counts dashes in pen widths, and this pen is 1 / ratio wide; multiplying by ratio
        // keeps dashes of 6 and gaps of 4 logical pixels at any ratio.
        dashed.setDashPattern({6 * ratio, 4 * ratio});
        painter.setPen(dashed);
        const double x = Snap(*layout.symmetryColumn, ratio);
        painter.drawLine(QPointF(x, 0), QPointF(x, height));
    }

    // The curve.
    painter.setRenderHint(QPainter::Antialiasing);
    // Antialiasing is on only from here, after the straight lines, which rely on Snap to stay
    // sharp.
    painter.setPen(QPen(colours.curve, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    std::vector<QPointF> points;
    for (const auto& line : lines) {
        points.clear();
        for (const auto& p : line) points.emplace_back(p.x, p.y);
        painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    }

    painter.setPen(colours.text);
    for (const curve::Label& label : layout.graduations) DrawLabel(painter, colours, label);
    for (const curve::Mark& m : layout.marks) {
        const QColor colour = m.vertex ? colours.vertex : colours.root;
        const QPointF at(m.at.x, m.at.y);
        // The outline in the background colour detaches the mark from the curve beneath it. LayOut
        // places labels by kMarkRadius, so a change of mark size here concerns that constant too.
        painter.setPen(QPen(colours.background, 1.5));
        painter.setBrush(colour);
        if (m.vertex)
            painter.drawRect(QRectF(at - QPointF(4, 4), QSizeF(8, 8)));
        else
            painter.drawEllipse(at, 4.5, 4.5);
        painter.setPen(colour);
        if (m.label) DrawLabel(painter, colours, *m.label);
    }
}

// Turns a widget position into view units, from -1 to 1 with v upwards, and keeps that point fixed
// while zooming. In a plot of 640 x 400, (480, 100) gives u = 0.5 and v = 0.5. A factor below 1
// zooms in.
void CurvePlot::ZoomAt(Extended factor, QPointF at) {
    if (!function_ || width() <= 0 || height() <= 0) return;
    const Extended u = Extended(at.x()) / (width() / 2.0L) - 1;
    const Extended v = 1 - Extended(at.y()) / (height() / 2.0L);
    SetView(curve::Zoom(view_, factor, u, v));
}

void CurvePlot::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (!delta) return QWidget::wheelEvent(event);
    // Set before zooming, because SetView reports the coordinates at pointer_.
    pointer_ = event->position();
    // A standard notch is 120 units, and the exponent makes partial turns add up: 240 gives 0.64,
    // -120 gives 1.25, and two events of 60 equal one notch.
    ZoomAt(solver::pow(kWheelZoom, Extended(delta) / 120), event->position());
    ReportPointer(event->position());
    event->accept();
}

void CurvePlot::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    dragFrom_ = event->position().toPoint();
    dragView_ = view_;
    setCursor(Qt::ClosedHandCursor);
}

void CurvePlot::mouseMoveEvent(QMouseEvent* event) {
    pointer_ = event->position();
    if (dragFrom_ && function_ && (event->buttons() & Qt::LeftButton)) {
        const QPoint moved = event->position().toPoint() - *dragFrom_;
        // Pans from the view saved at the press by the whole distance since then, so rounding does
        // not build up from move to move. The content follows the pointer: 64 pixels to the right
        // in a width of 640 shifts the view by -0.2 half-extents. The vertical sign is opposite
        // because pixels grow downwards.
        SetView(curve::Pan(dragView_, -Extended(moved.x()) / (width() / 2.0L),
                           Extended(moved.y()) / (height() / 2.0L)));
    }
    ReportPointer(event->position());
}

void CurvePlot::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    dragFrom_.reset();
    setCursor(Qt::CrossCursor);
}

void CurvePlot::leaveEvent(QEvent*) {
    // Without a pointer position, later view changes from the keyboard leave the status empty.
    pointer_.reset();
    Status("");
}

// A hidden plot is under no pointer, and gets no leave event.
void CurvePlot::hideEvent(QHideEvent*) {
    pointer_.reset();
    Status("");
}

void CurvePlot::keyPressEvent(QKeyEvent* event) {
    // The centre is u = v = 0, so zooming from the keyboard leaves the middle of the view in
    // place.
    const QPointF centre(width() / 2.0, height() / 2.0);
    switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            ZoomAt(kWheelZoom, centre);
            break;
        case Qt::Key_Minus:
            // The inverse factor, 1.25, so one "-" undoes one "+".
            ZoomAt(1 / kWheelZoom, centre);
            break;
        case Qt::Key_Left:
            if (function_) SetView(curve::Pan(view_, -kKeyPan, 0));
            break;
        case Qt::Key_Right:
            if (function_) SetView(curve::Pan(view_, kKeyPan, 0));
            break;
        case Qt::Key_Up:
            if (function_) SetView(curve::Pan(view_, 0, kKeyPan));
            break;
        case Qt::Key_Down:
            if (function_) SetView(curve::Pan(view_, 0, -kKeyPan));
            break;
        case Qt::Key_Home:
        case Qt::Key_0:
            ShowOverview();
            break;
        default:
            // Unhandled keys go to the base class, which ignores them so that the parent can
            // receive them.
            return QWidget::keyPressEvent(event);
    }
    event->accept();
}

void CurvePlot::contextMenuEvent(QContextMenuEvent* event) {
    if (popupMenu_.IsEmpty()) return QWidget::contextMenuEvent(event);
    QMenu menu;
    popupMenu_.Popup(menu, this, *event);
    event->accept();
}

void CurvePlot::ReportPointer(QPointF at) {
    pointer_ = at;
    if (!function_ || width() <= 0 || height() <= 0) return Status("");
    const curve::Transform t(view_, width(), height());
    // The second argument is the width of one pixel in units of x, so no digits finer than the
    // screen can show are printed. With hw = 2 over 640 pixels, a pixel is 0.00625, the rounding
    // unit is 0.001 and 1.23456 reads 1.235.
    const Extended x = curve::RoundToResolution(t.XAt(at.x()), 2 * view_.hw / width());
    const Extended y = curve::RoundToResolution(t.YAt(at.y()), 2 * view_.hh / height());
    Status("x = " + solver::FormatNumber(x) + " ; y = " + solver::FormatNumber(y));
}

void CurvePlot::Status(const std::string& text) {
    // The callback is optional: until SetOnStatus supplies one, the texts are dropped.
    if (onStatus_) onStatus_(text);
}
