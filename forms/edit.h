// TEdit: a one-line field for Windows-1252 text of any length. Entering it
// with Tab or Shift+Tab selects its whole text; a mouse click only places the
// caret. A pasted or dropped text ends at its first line break, and a character with no
// Windows-1252 form turns into "?" as it is typed or pasted.
//
// Undo has a single level, as in the system's edit control: Ctrl+Z (or
// "Annuler" in the context menu) undoes the last edit, and doing it again
// redoes that edit. A run of typed characters counts as one edit; setting the
// text from the program forgets the edit. Whatever is pasted, the field keeps
// at most its text and the text before the last edit.
#pragma once

#include <QLineEdit>
#include <optional>
#include <string>

namespace forms {

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

    // Windows-1252; a character with no Windows-1252 form reads as "?".
    std::string Text() const;
    void SetText(const std::string& text);

    // Whether there is an edit to undo (or an undo to redo).
    bool CanUndo() const { return undo_.has_value(); }
    // Swaps the text with the one before the last edit; nothing happens when
    // there is none.
    void Undo();
    // Ctrl+V, Shift+Insert and "Coller": the clipboard's text up to its first
    // line break replaces the selection.
    void PasteLine();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // What undo brings back: a text with its caret and selection.
    struct State {
        QString text;
        int cursor = 0;
        int selectionStart = -1;
        int selectionLength = 0;
    };

    State Current() const;
    void Restore(const State& state);
    void TextChanged();
    void CaretMoved();
    void DropQtHistory();

    State shown_;                 // the text now, with the caret before the next edit
    std::optional<State> undo_;   // what Ctrl+Z brings back
    bool edited_ = false;         // the change under way comes from the user
    bool typing_ = false;         // ... and from a typed character
    bool lastWasTyping_ = false;  // the last edit was a typed character
    int typedEnd_ = -1;           // where that character went
    bool restoring_ = false;
    bool historyToDrop_ = false;
};

}  // namespace forms
