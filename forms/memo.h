// TMemo: the read-only result area. Its text can be selected and copied but
// not edited; long lines wrap at its width; the vertical scroll bar is
// always shown; it stays white (the window colour) although read-only; Enter
// in it does nothing. Each appended line ends with CR LF in its text:
//   Add("a"); Add("b");  Text() == "a\r\nb\r\n"
// and the area scrolls so that the newest line is visible.
#pragma once

#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "forms/popup_menu.h"

namespace forms {

class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);

    // Appends one Windows-1252 line.
    void Add(const std::string& line);
    void Clear();
    // Every line followed by "\r\n"; "" when empty.
    std::string Text() const;
    const std::vector<std::string>& Lines() const { return lines_; }

    // The program's entries, below "Copier" and "Tout sélectionner".
    void SetPopupMenu(TPopupMenu menu) { popupMenu_ = std::move(menu); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::vector<std::string> lines_;
    TPopupMenu popupMenu_;
};

}  // namespace forms
