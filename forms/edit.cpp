#include "forms/edit.h"

#include <QFocusEvent>
#include <limits>

#include "forms/text.h"

namespace forms {

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // QLineEdit stops at 32767 characters unless told otherwise.
    setMaxLength(std::numeric_limits<int>::max());
    setFocusPolicy(Qt::StrongFocus);
}

std::string TEdit::Text() const { return FromQt(text()); }
void TEdit::SetText(const std::string& text) { setText(ToQt(text)); }

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // QLineEdit keeps an earlier partial selection; a field entered by
    // keyboard selects everything.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        selectAll();
}

}  // namespace forms
