#include "forms/popup_menu.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>

#include "forms/invoke.h"
#include "forms/text.h"

namespace forms {

void TPopupMenu::Add(const std::string& caption, std::function<void()> onClick) {
    items_.push_back({caption, std::move(onClick)});
}

void TPopupMenu::Popup(QMenu& menu, QWidget* owner, const QContextMenuEvent& event) const {
    if (!menu.isEmpty() && !items_.empty()) menu.addSeparator();
    std::vector<QAction*> actions;
    for (const Item& item : items_) actions.push_back(menu.addAction(ToQt(item.caption)));

    // From the keyboard the menu opens at the control, not at the pointer.
    const QPoint at = event.reason() == QContextMenuEvent::Mouse
                          ? event.globalPos()
                          : owner->mapToGlobal(QPoint(owner->width() / 4, owner->height() / 4));
    QAction* chosen = menu.exec(at);
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (chosen == actions[i]) Invoke(items_[i].onClick);
}

}  // namespace forms
