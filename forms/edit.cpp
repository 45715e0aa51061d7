#include "forms/edit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <limits>

#include "forms/text.h"

namespace forms {
namespace {

// Where the first line of `text` ends.
qsizetype LineEnd(const QString& text) {
    const auto isBreak = [](QChar c) {
        return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029);
    };
    return std::find_if(text.cbegin(), text.cend(), isBreak) - text.cbegin();
}

// Keeps what is typed or pasted to what the field can hold: one line of
// Windows-1252 text. A pasted text ends at its first line break, and a
// character with no Windows-1252 form shows as the "?" it is read as, so the
// field never shows a text other than the one a command receives.
class WindowsTextValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        if (!NeedsFixing(input)) return Acceptable;
        // Pastes and drops are cut before they go in; this catches what
        // comes another way.
        const qsizetype lineBreak = LineEnd(input);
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

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // QLineEdit stops at 32767 characters unless told otherwise.
    setMaxLength(std::numeric_limits<int>::max());
    setFocusPolicy(Qt::StrongFocus);
    setValidator(new WindowsTextValidator(this));
    // textEdited comes just before the textChanged of the same change, and
    // both before the caret's signals.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!restoring_) edited_ = true;
    });
    connect(this, &QLineEdit::textChanged, this, &TEdit::TextChanged);
    connect(this, &QLineEdit::cursorPositionChanged, this, &TEdit::CaretMoved);
    connect(this, &QLineEdit::selectionChanged, this, &TEdit::CaretMoved);
}

std::string TEdit::Text() const { return FromQt(text()); }
void TEdit::SetText(const std::string& text) { setText(ToQt(text)); }

TEdit::State TEdit::Current() const {
    return {text(), cursorPosition(), selectionStart(), selectionLength()};
}

void TEdit::Restore(const State& state) {
    restoring_ = true;
    setText(state.text);
    if (state.selectionStart >= 0 && state.selectionLength > 0) {
        // The caret at the selection's start means it was made backwards.
        if (state.cursor == state.selectionStart)
            setSelection(state.selectionStart + state.selectionLength, -state.selectionLength);
        else
            setSelection(state.selectionStart, state.selectionLength);
    } else {
        setCursorPosition(state.cursor);
    }
    restoring_ = false;
    shown_ = Current();
}

void TEdit::TextChanged() {
    if (restoring_) return;
    if (edited_) {
        edited_ = false;
        // Characters typed one after the other are undone together.
        const bool sameRun =
            typing_ && lastWasTyping_ && shown_.cursor == typedEnd_ && shown_.selectionLength == 0;
        if (!sameRun) undo_ = shown_;
        lastWasTyping_ = typing_;
        typedEnd_ = cursorPosition();
        // QLineEdit keeps every edit, character by character, for its own
        // undo; that history is let go of once the edit is over.
        if (!historyToDrop_) {
            historyToDrop_ = true;
            QTimer::singleShot(0, this, &TEdit::DropQtHistory);
        }
    } else {
        // Text set by the program: there is nothing left to undo.
        undo_.reset();
        lastWasTyping_ = false;
    }
    shown_ = Current();
}

void TEdit::CaretMoved() {
    if (restoring_) return;
    shown_.cursor = cursorPosition();
    shown_.selectionStart = selectionStart();
    shown_.selectionLength = selectionLength();
}

void TEdit::DropQtHistory() {
    if (!historyToDrop_) return;
    historyToDrop_ = false;
    if (!isUndoAvailable() && !isRedoAvailable()) return;
    // Setting the same text again is the one way QLineEdit offers to forget
    // its history; nobody is told, as nothing changes.
    const State now = Current();
    const bool modified = isModified();
    {
        const QSignalBlocker blocker(this);
        Restore(now);
    }
    setModified(modified);
}

void TEdit::Undo() {
    if (!undo_ || isReadOnly()) return;
    const State before = std::move(*undo_);
    undo_ = shown_;
    lastWasTyping_ = false;
    historyToDrop_ = false;
    Restore(before);
    setModified(true);
    restoring_ = true;
    Q_EMIT textEdited(text());
    restoring_ = false;
}

bool TEdit::event(QEvent* event) {
    const bool handled = QLineEdit::event(event);
    DropQtHistory();
    return handled;
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Undo)) {
        Undo();
        event->accept();
        return;
    }
    // The clipboard's text up to its first line break goes in at the caret;
    // the text after the caret stays.
    if (event->matches(QKeySequence::Paste)) {
        PasteLine();
        event->accept();
        return;
    }
    // The system's field has no redo key: Ctrl+Z again redoes.
    if (event->matches(QKeySequence::Redo)) {
        event->accept();
        return;
    }
    const QString typed = event->text();
    typing_ = !typed.isEmpty() && typed.at(0).isPrint() &&
              !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    QLineEdit::keyPressEvent(event);
    typing_ = false;
}

void TEdit::PasteLine() {
    if (isReadOnly()) return;
    QString line = QGuiApplication::clipboard()->text();
    line.truncate(LineEnd(line));
    if (!line.isEmpty() || hasSelectedText()) insert(line);
}

void TEdit::dropEvent(QDropEvent* event) {
    const QString text = event->mimeData()->text();
    const qsizetype end = LineEnd(text);
    if (end == text.size()) return QLineEdit::dropEvent(event);
    // A dropped text, like a pasted one, goes in up to its first line break.
    QMimeData line;
    line.setText(text.left(end));
    QDropEvent lineDrop(event->position(), event->possibleActions(), &line, event->buttons(),
                        event->modifiers(), event->type());
    lineDrop.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&lineDrop);
    event->setDropAction(lineDrop.dropAction());
    event->setAccepted(lineDrop.isAccepted());
}

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // QLineEdit keeps an earlier partial selection; a field entered by
    // keyboard selects everything.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        selectAll();
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    // QLineEdit's own menu, with "Annuler" doing what Ctrl+Z does and no
    // "Rétablir", as in the system's field.
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        const QString caption = action->text().section(u'\t', 0, 0);
        if (caption == QLineEdit::tr("&Undo")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &TEdit::Undo);
            action->setEnabled(CanUndo() && !isReadOnly());
        } else if (caption == QLineEdit::tr("&Paste")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &TEdit::PasteLine);
        } else if (caption == QLineEdit::tr("&Redo")) {
            menu->removeAction(action);
            delete action;
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

}  // namespace forms
