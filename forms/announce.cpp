#include "forms/announce.h"

#include <QAccessible>

#include "forms/accessible_role.h"
#include "forms/text.h"

namespace forms {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool HasLetterOrDigit(const std::string& line) {
    for (unsigned char c : line)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0)
            return true;
    return false;
}

std::string Trimmed(const std::string& line) {
    std::size_t begin = 0, end = line.size();
    while (begin < end && IsBlank(line[begin])) ++begin;
    while (end > begin && IsBlank(line[end - 1])) --end;
    return line.substr(begin, end - begin);
}

bool EndsInPunctuation(const std::string& text) {
    if (text.empty()) return false;
    const char last = text.back();
    return last == '.' || last == ':' || last == '!' || last == '?' || last == ';' || last == ',' ||
           last == '\x85';  // "…"
}

}  // namespace

std::string SpokenLines(const std::vector<std::string>& lines) {
    std::string spoken;
    for (const std::string& line : lines) {
        if (!HasLetterOrDigit(line)) continue;
        if (!spoken.empty()) spoken += EndsInPunctuation(spoken) ? " " : ". ";
        spoken += Trimmed(line);
    }
    if (!spoken.empty() && !EndsInPunctuation(spoken)) spoken += '.';
    return spoken;
}

TNotification::TNotification(QWidget* window) : QWidget(window) {
    static const bool registered =
        (RegisterAccessibleRole("forms::TNotification", QAccessible::Notification), true);
    Q_UNUSED(registered);
    setObjectName(QStringLiteral("Notification"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
    hideTimer_.setSingleShot(true);
    hideTimer_.setInterval(kShownMs);
    connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
}

void TNotification::Announce(const QString& text) {
    // A screen reader speaks it when it starts showing, so one still shown
    // from the previous announcement is hidden first.
    hide();
    setAccessibleName(text);
    show();
    hideTimer_.start();
}

void Announce(QWidget* window, const std::string& text) {
    if (!window || text.empty()) return;
    auto* notification = window->findChild<TNotification*>(QString(), Qt::FindDirectChildrenOnly);
    if (!notification) notification = new TNotification(window);
    notification->Announce(ToQt(text));
}

}  // namespace forms
