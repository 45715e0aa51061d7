#include "forms/button.h"

#include <QKeyEvent>

#include "forms/invoke.h"
#include "forms/text.h"

namespace forms {

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    // The form decides which button is emphasised; Qt's own rule only holds
    // inside a QDialog.
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

std::string TButton::Caption() const { return FromQt(text()); }
void TButton::SetCaption(const std::string& caption) { setText(ToQt(caption)); }

void TButton::SetOnClick(std::function<void()> handler) {
    connect(this, &QPushButton::clicked, this, [handler = std::move(handler)] { Invoke(handler); });
}

void TButton::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Accepted either way, so that the form does not click its
            // default button instead.
            if (!held) click();
            event->accept();
            return;
        case Qt::Key_Left:
        case Qt::Key_Up:
            if (!held) {
                focusNextPrevChild(false);
                event->accept();
                return;
            }
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            if (!held) {
                focusNextPrevChild(true);
                event->accept();
                return;
            }
            break;
        default:
            break;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace forms
