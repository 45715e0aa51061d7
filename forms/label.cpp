#include "forms/label.h"

#include <QEvent>
#include <QPainter>

#include "forms/form.h"
#include "forms/text.h"

namespace forms {
namespace {

constexpr int kDrawFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine;

// The caption as a screen reader reads it: "&&" -> "&", other "&" dropped.
QString Displayed(const QString& caption) {
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (++i == caption.size()) break;
        }
        out += caption[i];
    }
    return out;
}

}  // namespace

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
}

void TLabel::SetCaption(const std::string& caption) {
    caption_ = caption;
    QLabel::setText(Displayed(ToQt(caption)));
    AdjustSize();
    update();
}

QString TLabel::caption() const { return ToQt(caption_); }
void TLabel::setCaption(const QString& caption) { SetCaption(FromQt(caption)); }

QSize TLabel::sizeHint() const {
    // The advance of the shown text: the underline takes no room.
    return QSize(fontMetrics().horizontalAdvance(text()), fontMetrics().height());
}

void TLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), kDrawFlags, ToQt(caption_));
}

void TLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) AdjustSize();
}

// Keeps the top-left corner and takes the caption's size. A label of a
// window still being built, or hidden since its creation, waits: its window
// measures it in time.
void TLabel::AdjustSize() {
    if (const auto* form = qobject_cast<const TForm*>(window()); form && !form->MeasuresLabels())
        return;
    resize(sizeHint());
}

}  // namespace forms
