// TSpeedButton: a flat tool button. No frame at rest, raised under the
// pointer, sunken while pressed; it never takes the focus (so it is not in
// the Tab cycle) and clicks when the left button is released over it. Its
// hint is shown as a tooltip for the application's hint time.
#pragma once

#include <QToolButton>
#include <functional>
#include <string>

namespace forms {

class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    void SetHint(const std::string& hint);
    void SetOnClick(std::function<void()> handler);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace forms
