#include "forms/edit.h"

#include <QFocusEvent>
#include <QValidator>
#include <algorithm>
#include <limits>

#include "forms/fonts.h"
#include "forms/text.h"

namespace forms {
namespace {

// Keeps what is typed or pasted to what the field can hold: one line of
// Windows-1252 text. A pasted text ends at its first line break, and a
// character with no Windows-1252 form shows as the "?" it is read as, so the
// field never shows a text other than the one a command receives.
class WindowsTextValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        if (!NeedsFixing(input)) return Acceptable;
        const auto isBreak = [](QChar c) {
            return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029);
        };
        const qsizetype lineBreak =
            std::find_if(input.cbegin(), input.cend(), isBreak) - input.cbegin();
        if (lineBreak < input.size()) {
            input.truncate(lineBreak);
            pos = std::min<int>(pos, int(lineBreak));
        }
        const int newPos = int(ToQt(FromQt(input.left(pos))).size());
        input = ToQt(FromQt(input));
        pos = newPos;
        return Acceptable;
    }

private:
    // Most texts are plain: looked at once, without converting.
    static bool NeedsFixing(const QString& input) {
        for (QChar c : input) {
            const char16_t u = c.unicode();
            if (u == u'\n' || u == u'\r' || u >= 0x80) {
                if (u >= 0xA0 && u < 0x100) continue;
                return true;
            }
        }
        return false;
    }
};

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(ParentFontAsDefault(parent)) {
    RestoreDefaultFont();
    // QLineEdit stops at 32767 characters unless told otherwise.
    setMaxLength(std::numeric_limits<int>::max());
    setFocusPolicy(Qt::StrongFocus);
    setValidator(new WindowsTextValidator(this));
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
