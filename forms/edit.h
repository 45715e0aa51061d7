// TEdit: a one-line field for Windows-1252 text of any length. Entering it
// with Tab or Shift+Tab selects its whole text; a mouse click only places the
// caret. A pasted text ends at its first line break, and a character with no
// Windows-1252 form turns into "?" as it is typed or pasted.
#pragma once

#include <QLineEdit>
#include <string>

namespace forms {

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

    // Windows-1252; a character with no Windows-1252 form reads as "?".
    std::string Text() const;
    void SetText(const std::string& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace forms
