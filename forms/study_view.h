// TStudyView: a read-only document in Unicode (its texts are UTF-8, unlike
// the other controls' Windows-1252): a title, headings, lines and two-row
// tables, one below the other, scrolled when taller than the view. Lines
// wrap at the view's width and can be selected with the mouse. Each table is
// drawn as a table, its first column ruled off and its rows apart; in a
// variation table the arrows are drawn large and a value right after "↘"
// (a low point) stands at the bottom of its row, one right after "↗" at the
// top.
//
// To screen readers the content reads in its order, each line a label, and
// each table is a table named by its caption (without its colon) whose rows
// begin with their first cells ("x", "f(x)"); an arrow cell reads "décroît"
// or "croît".
//
//   forms::TStudyView view;
//   view.SetContent({{Kind::Title, "Étude du trinôme f(x) = x² − 3x + 2"},
//                    {Kind::Table, "Tableau de signes :",
//                     {{"x", "−∞", "", "1", "", "2", "", "+∞"},
//                      {"f(x)", "", "+", "0", "−", "0", "+", ""}}}});
//   view.SelectedText();  // "" until part of a line is selected
#pragma once

#include <QScrollArea>
#include <string>
#include <vector>

#include "forms/popup_menu.h"

class QTableWidget;

namespace forms {

class TStudyView : public QScrollArea {
    Q_OBJECT
public:
    struct Paragraph {
        enum class Kind { Title, Heading, Line, Table, VariationTable };
        Kind kind;
        std::string text;                            // a table's caption
        std::vector<std::vector<std::string>> rows;  // tables only
    };

    explicit TStudyView(QWidget* parent = nullptr);

    // Replaces the whole content.
    void SetContent(const std::vector<Paragraph>& content);
    // The selected part of a line, UTF-8; "" without a selection.
    std::string SelectedText() const;
    // The tables shown, in their order (for tests and measurements).
    std::vector<QTableWidget*> Tables() const;

    // The program's entries of the view's context menu.
    void SetPopupMenu(TPopupMenu menu) { popupMenu_ = std::move(menu); }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    TPopupMenu popupMenu_;
};

// Puts UTF-8 text on the clipboard.
void CopyText(const std::string& text);

}  // namespace forms
