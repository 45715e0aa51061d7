// CurvePlot: the drawing of the curve window. It paints a curve::Function
// in a curve::View (axes, graduations, grid, axis of symmetry, the curve, its
// roots and vertex) and lets the user move the view: the wheel zooms around
// the pointer, dragging pans, +, -, the arrow keys, Home and 0 do the same
// from the keyboard. Screen readers see it as an image (QAccessible::Graphic)
// whose description the window sets.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "app/curve_view.h"
#include "forms/popup_menu.h"

class CurvePlot : public QWidget {
    Q_OBJECT
public:
    explicit CurvePlot(QWidget* parent = nullptr);

    // Draws f in its framed view.
    void SetFunction(const curve::Function& f);
    // Draws no curve but this sentence (Windows-1252).
    void SetMessage(const std::string& message);
    const std::optional<curve::Function>& function() const { return function_; }

    const curve::View& view() const { return view_; }
    void SetView(const curve::View& view);
    // Back to the framed view.
    void ShowOverview();

    // The drawing at `size` logical pixels and `ratio` device pixels each.
    QImage Image(QSize size, qreal ratio) const;
    // Paints the whole drawing into a rectangle of `size` logical pixels.
    void Paint(QPainter& painter, QSize size) const;

    // Called with the text of the status line (Windows-1252) whenever the
    // pointer moves or the view changes: the coordinates under the pointer,
    // empty while the pointer is not over the plot.
    void SetOnStatus(std::function<void(const std::string&)> onStatus);
    void SetPopupMenu(forms::TPopupMenu menu) { popupMenu_ = std::move(menu); }

    // The colours of the drawing for the current palette.
    QColor CurveColor() const;
    QColor BackgroundColor() const;

    QSize sizeHint() const override { return {640, 400}; }
    QSize minimumSizeHint() const override { return {200, 150}; }

    // How to move the view: the plot's tooltip.
    static const char* const kHint;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ZoomAt(curve::Extended factor, QPointF at);
    void ReportPointer(QPointF at);
    void Status(const std::string& text);

    std::optional<curve::Function> function_;
    std::string message_;
    curve::View view_;
    std::optional<QPoint> dragFrom_;
    std::optional<QPointF> pointer_;  // where the pointer is over the plot
    curve::View dragView_;
    std::function<void(const std::string&)> onStatus_;
    forms::TPopupMenu popupMenu_;
};
