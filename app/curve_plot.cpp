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
    const bool dark = p.background.lightness() < 128;
    p.grid = Blend(p.background, p.text, dark ? 0.16 : 0.11);
    p.axis = Blend(p.background, p.text, 0.7);
    p.symmetry = Blend(p.background, p.text, 0.45);
    p.curve = plot.CurveColor();
    p.root = dark ? QColor(255, 128, 112) : QColor(196, 32, 32);
    p.vertex = dark ? QColor(96, 208, 128) : QColor(0, 128, 64);
    return p;
}

// Where a text's box goes: by its anchor point and which side of it (dx, dy
// in {-1, 0, 1}), kept inside `bounds`.
QRectF LabelBox(const QFontMetricsF& fm, const QString& text, QPointF anchor, int dx, int dy,
                const QRectF& bounds) {
    const QSizeF size(fm.horizontalAdvance(text) + 6, fm.height() + 2);
    const qreal gap = 6;
    QPointF topLeft(anchor.x() - size.width() / 2, anchor.y() - size.height() / 2);
    if (dx < 0) topLeft.setX(anchor.x() - gap - size.width());
    if (dx > 0) topLeft.setX(anchor.x() + gap);
    if (dy < 0) topLeft.setY(anchor.y() - gap - size.height());
    if (dy > 0) topLeft.setY(anchor.y() + gap);
    QRectF box(topLeft, size);
    box.moveLeft(std::clamp(box.left(), bounds.left(), bounds.right() - box.width()));
    box.moveTop(std::clamp(box.top(), bounds.top(), bounds.bottom() - box.height()));
    return box;
}

// A text on a box of the background colour.
void DrawLabel(QPainter& painter, const Palette& colours, const QString& text, const QRectF& box) {
    QColor shade = colours.background;
    shade.setAlphaF(0.85);
    painter.fillRect(box, shade);
    painter.drawText(box, Qt::AlignCenter, text);
}

// A marked point of the curve: a root or the vertex, with its label's box.
struct Marker {
    QPointF at;
    QString label;
    QRectF box;
    bool vertex;
};

}  // namespace

CurvePlot::CurvePlot(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

void CurvePlot::SetFunction(const curve::Function& f) {
    function_ = f;
    message_.clear();
    view_ = curve::Frame(f);
    update();
}

void CurvePlot::SetMessage(const std::string& message) {
    function_.reset();
    message_ = message;
    update();
}

void CurvePlot::SetView(const curve::View& view) {
    view_ = view;
    update();
}

void CurvePlot::ShowOverview() {
    if (function_) SetView(curve::Frame(*function_));
}

void CurvePlot::SetOnStatus(std::function<void(const std::string&)> onStatus) {
    onStatus_ = std::move(onStatus);
    Status(kHint);
}

QColor CurvePlot::BackgroundColor() const { return palette().color(QPalette::Base); }

QColor CurvePlot::CurveColor() const {
    return BackgroundColor().lightness() < 128 ? QColor(100, 170, 255) : QColor(0, 84, 200);
}

QImage CurvePlot::Image(QSize size, qreal ratio) const {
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

    // Graduations: a step of the 1-2-5 progression wide enough for its labels.
    Extended xStep = curve::StepFor(2 * view_.hw, width, 80);
    std::vector<curve::Tick> xTicks;
    for (int tries = 0; tries < 8; ++tries) {
        xTicks = curve::Ticks(t.XAt(0), t.XAt(width), xStep);
        qreal widest = 0;
        for (const auto& tick : xTicks)
            widest = std::max(widest, fm.horizontalAdvance(ToQt(tick.label)));
        if (widest + 16 <= static_cast<double>(xStep / (2 * view_.hw)) * width) break;
        xStep = curve::StepAbove(xStep);
    }
    const Extended yStep = curve::StepFor(2 * view_.hh, height, std::max(40.0, fm.height() * 2.5));
    const std::vector<curve::Tick> yTicks = curve::Ticks(t.YAt(height), t.YAt(0), yStep);

    painter.setPen(QPen(colours.grid, 1 / ratio));
    for (const auto& tick : xTicks) {
        const double x = Snap(t.X(tick.value), ratio);
        painter.drawLine(QPointF(x, 0), QPointF(x, height));
    }
    for (const auto& tick : yTicks) {
        const double y = Snap(t.Y(tick.value), ratio);
        painter.drawLine(QPointF(0, y), QPointF(width, y));
    }

    // The axes where they cross the view; their labels stay at the edge when
    // an axis is out of it.
    const double axisRow = t.Y(0), axisColumn = t.X(0);
    const bool rowShown = axisRow >= 0 && axisRow <= height;
    const bool columnShown = axisColumn >= 0 && axisColumn <= width;
    painter.setPen(QPen(colours.axis, std::max<qreal>(1, std::round(ratio)) / ratio));
    if (rowShown)
        painter.drawLine(QPointF(0, Snap(axisRow, ratio)), QPointF(width, Snap(axisRow, ratio)));
    if (columnShown)
        painter.drawLine(QPointF(Snap(axisColumn, ratio), 0),
                         QPointF(Snap(axisColumn, ratio), height));

    if (f.hasVertex) {
        QPen dashed(colours.symmetry, 1 / ratio, Qt::DashLine);
        dashed.setDashPattern({6 * ratio, 4 * ratio});
        painter.setPen(dashed);
        const double x = Snap(t.X(f.vertex.x), ratio);
        painter.drawLine(QPointF(x, 0), QPointF(x, height));
    }

    // The roots labelled above the axis (its graduations are below it), on
    // the side the curve leaves free: towards the vertex when the parabola
    // turns up, away from it when it turns down; a line's label on the side
    // it does not rise to. The vertex labelled beyond its bend. Graduation
    // labels give way to these.
    std::vector<Marker> markers;
    const bool doubleRoot = f.hasVertex && f.roots.size() == 1;
    for (std::size_t i = 0; i < f.roots.size(); ++i) {
        const QPointF at(t.X(f.roots[i].x), t.Y(0));
        int side = -1, above = -1;
        if (f.roots.size() == 2) side = (i == 0) == (f.a > 0) ? 1 : -1;
        if (f.shape == curve::Shape::Line) side = f.b > 0 ? -1 : 1;
        if (doubleRoot) above = f.a > 0 ? 1 : -1;  // the vertex label takes the other side
        const QString label = ToQt(f.roots[i].label);
        markers.push_back({at, label, LabelBox(fm, label, at, side, above, bounds), false});
    }
    if (f.hasVertex) {
        const QPointF at(t.X(f.vertex.x), t.Y(f.vertex.y));
        const QString label = ToQt(f.vertex.label);
        markers.push_back({at, label,
                           LabelBox(fm, label, at, doubleRoot ? 1 : 0, f.a > 0 ? 1 : -1, bounds),
                           true});
    }
    // A double root's two labels flank its marker: nothing goes between them.
    const QRectF between =
        doubleRoot ? QRectF(markers.front().at - QPointF(6, 6), QSizeF(12, 30)) : QRectF();
    auto clear = [&](const QRectF& text) {
        for (const Marker& m : markers)
            if (m.box.intersects(text)) return false;
        return !between.intersects(text);
    };

    painter.setPen(colours.text);
    const double labelRow = std::clamp(rowShown ? axisRow : height, 0.0, height - fm.height() - 7);
    for (const auto& tick : xTicks) {
        if (tick.value == 0 && columnShown) continue;  // the origin is labelled once, below
        const QString text = ToQt(tick.label);
        const QPointF at(t.X(tick.value) - fm.horizontalAdvance(text) / 2, labelRow + 5);
        if (clear(QRectF(at, QSizeF(fm.horizontalAdvance(text), fm.height()))))
            painter.drawText(at + QPointF(0, fm.ascent()), text);
    }
    const double labelColumn = columnShown ? axisColumn : 0;
    for (const auto& tick : yTicks) {
        if (tick.value == 0 && rowShown) continue;
        const QString text = ToQt(tick.label);
        const double y = t.Y(tick.value);
        const qreal w = fm.horizontalAdvance(text);
        const double x = std::clamp(labelColumn - 4 - w, 2.0, width - w - 2);
        if (clear(QRectF(x, y - fm.height() / 2, w, fm.height())))
            painter.drawText(QPointF(x, y - fm.height() / 2 + fm.ascent()), text);
    }
    if (rowShown && columnShown)
        painter.drawText(QPointF(axisColumn - 4 - fm.horizontalAdvance(QStringLiteral("0")),
                                 axisRow + 5 + fm.ascent()),
                         QStringLiteral("0"));

    // The curve.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colours.curve, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    std::vector<QPointF> points;
    for (const auto& line : curve::Trace(f, t, 1 / ratio, 0.05 / ratio)) {
        points.clear();
        for (const auto& p : line) points.emplace_back(p.x, p.y);
        painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    }

    for (const Marker& m : markers) {
        const QColor colour = m.vertex ? colours.vertex : colours.root;
        painter.setPen(QPen(colours.background, 1.5));
        painter.setBrush(colour);
        if (m.vertex)
            painter.drawRect(QRectF(m.at - QPointF(4, 4), QSizeF(8, 8)));
        else
            painter.drawEllipse(m.at, 4.5, 4.5);
        painter.setPen(colour);
        DrawLabel(painter, colours, m.label, m.box);
    }
}

void CurvePlot::ZoomAt(Extended factor, QPointF at) {
    if (!function_ || width() <= 0 || height() <= 0) return;
    const Extended u = Extended(at.x()) / (width() / 2.0L) - 1;
    const Extended v = 1 - Extended(at.y()) / (height() / 2.0L);
    SetView(curve::Zoom(view_, factor, u, v));
}

void CurvePlot::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (!delta) return QWidget::wheelEvent(event);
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
    if (dragFrom_ && function_ && (event->buttons() & Qt::LeftButton)) {
        const QPoint moved = event->position().toPoint() - *dragFrom_;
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

void CurvePlot::leaveEvent(QEvent*) { Status(kHint); }

void CurvePlot::keyPressEvent(QKeyEvent* event) {
    const QPointF centre(width() / 2.0, height() / 2.0);
    switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            ZoomAt(kWheelZoom, centre);
            break;
        case Qt::Key_Minus:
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
    if (!function_ || width() <= 0 || height() <= 0) return;
    const curve::Transform t(view_, width(), height());
    const Extended x = curve::RoundToResolution(t.XAt(at.x()), 2 * view_.hw / width());
    const Extended y = curve::RoundToResolution(t.YAt(at.y()), 2 * view_.hh / height());
    Status("x = " + solver::FormatNumber(x) + " ; y = " + solver::FormatNumber(y));
}

void CurvePlot::Status(const std::string& text) {
    if (onStatus_) onStatus_(text);
}
