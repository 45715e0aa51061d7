// TPopupMenu: the program's own entries of a context menu. A form shows them
// on its background; a memo shows them below its standard entries ("Copier",
// "Tout sélectionner"). The menu opens with the right mouse button, the menu
// key or Shift+F10; a chosen entry's handler runs through forms::Invoke once
// the menu has closed.
//
//   forms::TPopupMenu menu;
//   menu.Add("Forme mod\xE8le", [] { Form2->Show(); });
//   Memo1->SetPopupMenu(menu);
#pragma once

#include <functional>
#include <string>
#include <vector>

class QMenu;
class QWidget;
class QContextMenuEvent;

namespace forms {

class TPopupMenu {
public:
    // caption: Windows-1252.
    void Add(const std::string& caption, std::function<void()> onClick);
    bool IsEmpty() const { return items_.empty(); }

    // Appends the entries to `menu`, opens it for `event` on `owner` and
    // runs the chosen entry's handler.
    void Popup(QMenu& menu, QWidget* owner, const QContextMenuEvent& event) const;

private:
    struct Item {
        std::string caption;
        std::function<void()> onClick;
    };
    std::vector<Item> items_;
};

}  // namespace forms
