// TShape: a rectangle filled with its brush colour and outlined with a
// one-pixel pen; one pixel high it is a rule in the pen colour. Screen
// readers see it as a separator.
#pragma once

#include <QColor>
#include <QWidget>

namespace forms {

class TShape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor penColor READ penColor WRITE setPenColor)
    Q_PROPERTY(QColor brushColor READ brushColor WRITE setBrushColor)
public:
    explicit TShape(QWidget* parent = nullptr);

    QColor penColor() const { return pen_; }
    void setPenColor(const QColor& color);
    QColor brushColor() const { return brush_; }
    void setBrushColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor pen_ = Qt::black;
    QColor brush_ = Qt::white;
};

}  // namespace forms
