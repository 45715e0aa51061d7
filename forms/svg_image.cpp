#include "forms/svg_image.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QRegularExpression>
#include <QStringList>
#include <QTextItem>
#include <climits>
#include <cmath>

#include "forms/save_file.h"

namespace forms {
namespace {

QString Number(qreal value) {
    if (!std::isfinite(value)) value = 0;
    return QString::number(value, 'f', 3).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

// fill="…" or stroke="…" with its opacity when the colour is not opaque.
QString Paint(const char* what, const QColor& colour) {
    QString out = QStringLiteral(" %1=\"%2\"").arg(what, colour.name(QColor::HexRgb));
    if (colour.alpha() != 255)
        out += QStringLiteral(" %1-opacity=\"%2\"").arg(what, Number(colour.alphaF()));
    return out;
}

}  // namespace

class SvgImage::Engine : public QPaintEngine {
public:
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QByteArray body;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override {
        const auto flags = state.state();
        if (flags & DirtyPen) pen_ = state.pen();
        if (flags & DirtyBrush) brush_ = state.brush();
        if (flags & DirtyTransform) transform_ = state.transform();
        if (flags & DirtyFont) font_ = state.font();
        if (flags & DirtyOpacity) opacity_ = state.opacity();
    }

    void drawPath(const QPainterPath& path) override {
        const QPainterPath mapped = transform_.map(path);
        QString d;
        for (int i = 0; i < mapped.elementCount(); ++i) {
            const QPainterPath::Element e = mapped.elementAt(i);
            switch (e.type) {
                case QPainterPath::MoveToElement:
                    d += u'M';
                    break;
                case QPainterPath::LineToElement:
                    d += u'L';
                    break;
                case QPainterPath::CurveToElement:
                    d += u'C';
                    break;
                case QPainterPath::CurveToDataElement:
                    d += u' ';
                    break;
            }
            d += Number(e.x) + u' ' + Number(e.y) + u' ';
        }
        const QString rule = path.fillRule() == Qt::WindingFill
                                 ? QStringLiteral(" fill-rule=\"nonzero\"")
                                 : QStringLiteral(" fill-rule=\"evenodd\"");
        Write(QStringLiteral("<path d=\"%1\"%2%3/>").arg(d.trimmed(), rule, Style(true)));
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QString list;
        for (int i = 0; i < count; ++i) {
            const QPointF p = transform_.map(points[i]);
            list += Number(p.x()) + u',' + Number(p.y()) + u' ';
        }
        if (mode == PolylineMode)
            Write(QStringLiteral("<polyline points=\"%1\"%2/>").arg(list.trimmed(), Style(false)));
        else
            Write(QStringLiteral("<polygon points=\"%1\"%2%3/>")
                      .arg(list.trimmed(),
                           mode == WindingMode ? QStringLiteral(" fill-rule=\"nonzero\"")
                                               : QStringLiteral(" fill-rule=\"evenodd\""),
                           Style(true)));
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        if (pen_.style() == Qt::NoPen) return;
        const QPointF at = transform_.map(p);
        const QFont& font = item.font();
        const qreal size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
        QString style = QStringLiteral(" font-family=\"%1, sans-serif\" font-size=\"%2\"")
                            .arg(Escaped(font.family()), Number(size * Scale()));
        if (font.bold()) style += QStringLiteral(" font-weight=\"bold\"");
        Write(QStringLiteral("<text x=\"%1\" y=\"%2\"%3%4 xml:space=\"preserve\">%5</text>")
                  .arg(Number(at.x()), Number(at.y()), style, Paint("fill", Faded(pen_.color())),
                       Escaped(item.text())));
    }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

private:
    // How much the transform enlarges lengths.
    qreal Scale() const { return std::sqrt(std::fabs(transform_.determinant())); }

    QColor Faded(QColor colour) const {
        colour.setAlphaF(colour.alphaF() * opacity_);
        return colour;
    }

    QString Style(bool filled) const {
        QString out;
        if (filled && brush_.style() == Qt::SolidPattern)
            out += Paint("fill", Faded(brush_.color()));
        else
            out += QStringLiteral(" fill=\"none\"");
        if (pen_.style() == Qt::NoPen) return out + QStringLiteral(" stroke=\"none\"");
        const qreal width =
            (pen_.widthF() > 0 ? pen_.widthF() : 1) * (pen_.isCosmetic() ? 1 : Scale());
        out += Paint("stroke", Faded(pen_.color()));
        out += QStringLiteral(" stroke-width=\"%1\"").arg(Number(width));
        if (pen_.style() != Qt::SolidLine) {
            QStringList dashes;
            for (qreal dash : pen_.dashPattern()) dashes << Number(dash * width);
            out += QStringLiteral(" stroke-dasharray=\"%1\"").arg(dashes.join(u' '));
        }
        out += pen_.capStyle() == Qt::RoundCap    ? QStringLiteral(" stroke-linecap=\"round\"")
               : pen_.capStyle() == Qt::SquareCap ? QStringLiteral(" stroke-linecap=\"square\"")
                                                  : QStringLiteral(" stroke-linecap=\"butt\"");
        out += pen_.joinStyle() == Qt::RoundJoin   ? QStringLiteral(" stroke-linejoin=\"round\"")
               : pen_.joinStyle() == Qt::BevelJoin ? QStringLiteral(" stroke-linejoin=\"bevel\"")
                                                   : QStringLiteral(" stroke-linejoin=\"miter\"");
        return out;
    }

    void Write(const QString& element) {
        body += element.toUtf8();
        body += '\n';
    }

    QPen pen_;
    QBrush brush_;
    QTransform transform_;
    QFont font_;
    qreal opacity_ = 1;
};

SvgImage::SvgImage(QSize size) : size_(size), engine_(std::make_unique<Engine>()) {}

SvgImage::~SvgImage() = default;

QPaintEngine* SvgImage::paintEngine() const { return engine_.get(); }

int SvgImage::metric(PaintDeviceMetric metric) const {
    switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            return qRound(size_.width() * 25.4 / 96);
        case PdmHeightMM:
            return qRound(size_.height() * 25.4 / 96);
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
    }
    return 0;
}

QByteArray SvgImage::Document() const {
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%1\" "
               "height=\"%2\" viewBox=\"0 0 %1 %2\">\n")
               .arg(size_.width())
               .arg(size_.height())
               .toUtf8();
    out += engine_->body;
    out += "</svg>\n";
    return out;
}

bool SvgImage::Save(const QString& path, QString* why) const {
    const QString failure = SaveWhole(path, Document());
    if (why) *why = failure;
    return failure.isEmpty();
}

}  // namespace forms
