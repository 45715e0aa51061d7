// TButton: a push button driven by the keyboard the way dialog buttons are.
// While it has the focus, Enter or Space clicks it and it carries the
// default-button emphasis (TForm moves it); Enter with Shift, Ctrl or Alt
// clicks nothing; the arrow keys move the focus to the previous (Left, Up)
// or next (Right, Down) control in tab order.
#pragma once

#include <QPushButton>
#include <functional>
#include <string>

namespace forms {

class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent = nullptr);

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    // The handler runs through forms::Invoke on every click.
    void SetOnClick(std::function<void()> handler);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace forms
