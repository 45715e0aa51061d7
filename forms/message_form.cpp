#include "forms/message_form.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>
#include <QTextLayout>
#include <QWindow>
#include <algorithm>

#include "forms/activation.h"
#include "forms/form.h"
#include "forms/help.h"
#include "forms/text.h"

namespace forms {
namespace {

// Beyond this many characters the box shows only the start and the end of
// the text: laying out a megabyte of text would freeze the program.
constexpr qsizetype kMaxShownChars = 4000;
const QChar kEllipsis(0x2026);

QScreen* ScreenFor(const QWidget* widget) {
    QScreen* screen = widget ? widget->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

QStringList WrapParagraph(const QString& paragraph, const QFont& font, int width) {
    if (paragraph.isEmpty()) return {QString()};
    QStringList lines;
    QTextLayout layout(paragraph, font);
    QTextOption option;
    // Break between words, and inside a word only when it alone is too wide.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString text = paragraph.mid(line.textStart(), line.textLength());
        while (text.endsWith(u' ')) text.chop(1);
        lines << text;
    }
    layout.endLayout();
    return lines;
}

// A text too long to lay out quickly keeps its start and its end, where a
// failure's message says what went wrong, with "…" in between.
QString Abbreviated(const QString& text) {
    if (text.size() <= kMaxShownChars) return text;
    return text.left(kMaxShownChars / 2) + kEllipsis + text.right(kMaxShownChars / 2);
}

// The text broken into lines no wider than `width`, at most `maxLines` of
// them: when there are more, the first and the last lines are kept and the
// line before the gap ends in "…".
QString WrapForDisplay(const QString& text, const QFont& font, int width, qsizetype maxLines) {
    QString shown = Abbreviated(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');

    QStringList lines;
    for (const QString& paragraph : shown.split(u'\n'))
        lines << WrapParagraph(paragraph, font, width);
    if (lines.size() > maxLines) {
        const qsizetype head = (maxLines + 1) / 2, tail = maxLines - head;
        lines = lines.mid(0, head) + lines.mid(lines.size() - tail);
        const QFontMetrics metrics(font);
        lines[head - 1] = metrics.elidedText(lines[head - 1] + kEllipsis, Qt::ElideRight, width);
    }
    return lines.join(u'\n');
}

constexpr auto kDivider = "---------------------------";

// Screen readers read an alert's text as soon as it opens, as they do for
// the system's message boxes; a plain dialog waits to be explored.
QAccessibleInterface* AlertAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(TMessageForm::staticMetaObject.className()))
        if (auto* widget = qobject_cast<QWidget*>(object))
            return new QAccessibleWidget(widget, QAccessible::AlertMessage);
    return nullptr;
}

}  // namespace

TMessageForm::TMessageForm(const QString& title, QStyle::StandardPixmap icon, const QString& text,
                           int helpContext, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      text_(text),
      helpContext_(helpContext) {
    static const bool alertInstalled = (QAccessible::installFactory(AlertAccessible), true);
    Q_UNUSED(alertInstalled);
    setWindowTitle(title);
    setObjectName(QStringLiteral("MessageForm"));
    setFont(QApplication::font("QMessageBox"));

    const QRect screen = ScreenFor(parent)->availableGeometry();
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image"));
    image->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(iconSize, iconSize));
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The text may use at most half the screen's height, so that the box
    // with its button stays well within the screen.
    const QFontMetrics metrics(font());
    const qsizetype maxLines = std::max(1, (screen.height() / 2) / metrics.lineSpacing());
    auto* message = new QLabel(this);
    message->setObjectName(QStringLiteral("Message"));
    message->setTextFormat(Qt::PlainText);  // a text that looks like HTML stays as typed
    message->setText(WrapForDisplay(text, font(), screen.width() / 2, maxLines));
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message->setAccessibleName(Abbreviated(text));  // read without the line breaks

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("OK"));
    ok_->setDefault(true);
    ok_->setMinimumWidth(75);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);  // sized to its text, not resizable
    grid->setHorizontalSpacing(iconSize / 2 + 2);
    grid->setVerticalSpacing(metrics.height());
    grid->addWidget(image, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(message, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(ok_, 1, 0, 1, 2, Qt::AlignHCenter);
    ok_->setFocus();
}

QString TMessageForm::FramedText() const {
    const QString divider = QString::fromLatin1(kDivider);
    const QStringList lines{divider, windowTitle(), divider, text_, divider, ok_->text(), divider};
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void TMessageForm::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QApplication::beep();
        QGuiApplication::clipboard()->setText(FramedText());
        return;
    }
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        if (helpContext_ != 0) CurrentHelpSystem().ShowTopic(ApplicationHelpFile(), helpContext_);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TMessageForm::showEvent(QShowEvent* event) {
    // Placed once its size is final and before it appears; the frame, where
    // the window system already knows it, is centred with the rest.
    const QRect screen = ScreenFor(parentWidget())->availableGeometry();
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize outer = size().grownBy(frame);
    const QPoint outerTopLeft = screen.center() - QPoint(outer.width() / 2, outer.height() / 2);
    setGeometry(QRect(outerTopLeft + QPoint(frame.left(), frame.top()), size()));
    QDialog::showEvent(event);
}

void ShowModal(const QString& title, QStyle::StandardPixmap icon, const QString& text,
               int helpContext) {
    // The box belongs to the program's focused form: the one being shown
    // when its filling failed may not be the active window yet.
    QWidget* active = ActiveForm();
    if (!active || !active->isVisible()) active = QApplication::activeWindow();
    const QPointer<QWidget> window = active;
    QWidget* focused = QApplication::focusWidget();
    if (window && (!focused || focused->window() != window)) focused = window->focusWidget();
    const QPointer<QWidget> focus = focused;

    // Owned by the active window, so the box has no taskbar entry of its own;
    // the guard covers that window being destroyed while the box is open.
    QPointer<TMessageForm> form = new TMessageForm(title, icon, text, helpContext, window);
    form->setWindowModality(Qt::ApplicationModal);
    form->exec();
    delete form;

    if (window && window->isVisible()) {
        if (focus && focus->window() == window) focus->setFocus(Qt::ActiveWindowFocusReason);
        window->activateWindow();
    }
}

void MessageDlg(const std::string& text, MsgDlgType type, int helpContext) {
    MessageDlgUnicode(ToQt(text), type, helpContext);
}

void MessageDlgUnicode(const QString& text, MsgDlgType type, int helpContext) {
    const bool warning = type == MsgDlgType::Warning;
    ShowModal(warning ? QStringLiteral("Avertissement") : QStringLiteral("Information"),
              warning ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation, text,
              helpContext);
}

}  // namespace forms
