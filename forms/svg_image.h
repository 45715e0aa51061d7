// SvgImage: a paint device that keeps what a QPainter draws on it as an SVG
// document, so one painting routine gives both the screen and a vector
// image. Paths, polygons and polylines, rectangles and ellipses become
// <path>, <polygon> and <polyline> elements with their pen (colour, width,
// dashes, caps, joins) and solid brush; text becomes <text> in its font,
// so it stays text. Clipping, gradients and images are not recorded.
//
//   forms::SvgImage svg(QSize(640, 480));
//   { QPainter painter(&svg); plot->Paint(painter, svg.size()); }
//   svg.Save("courbe.svg");
#pragma once

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>
#include <QString>
#include <memory>

namespace forms {

class SvgImage : public QPaintDevice {
public:
    explicit SvgImage(QSize size);
    ~SvgImage() override;

    QSize size() const { return size_; }
    // The whole document: an <svg> element of the given size in pixels.
    QByteArray Document() const;
    // Writes the document whole (save_file.h); false, with the reason in
    // `why`, if the file could not be written.
    bool Save(const QString& path, QString* why = nullptr) const;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QSize size_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace forms
