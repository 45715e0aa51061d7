#include "forms/speed_button.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

#include "forms/application.h"
#include "forms/invoke.h"
#include "forms/text.h"

namespace forms {

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void TSpeedButton::SetHint(const std::string& hint) { setToolTip(ToQt(hint)); }

void TSpeedButton::SetOnClick(std::function<void()> handler) {
    connect(this, &QToolButton::clicked, this, [handler = std::move(handler)] { Invoke(handler); });
}

bool TSpeedButton::event(QEvent* event) {
    // Qt's tooltip stays up for a time that grows with its text; ours goes
    // after the application's hint hide pause.
    if (event->type() == QEvent::ToolTip) {
        if (!ShowHint() || toolTip().isEmpty()) return true;
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), toolTip(), this, QRect(), HintHidePause());
        return true;
    }
    return QToolButton::event(event);
}

void TSpeedButton::mousePressEvent(QMouseEvent* event) {
    // Only the left button presses it.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    QToolButton::mousePressEvent(event);
}

}  // namespace forms
