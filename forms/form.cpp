#include "forms/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWindow>

#include "forms/application.h"
#include "forms/button.h"
#include "forms/text.h"

namespace forms {
namespace {

void ApplyFontProperties(QWidget* widget) {
    const QVariant height = widget->property("fontHeight");
    if (height.isValid() && height.toInt() != 0) {
        QFont font = widget->font();
        font.setPixelSize(height.toInt() < 0 ? -height.toInt() : height.toInt());
        widget->setFont(font);
    }
    const QVariant color = widget->property("fontColor");
    if (color.isValid()) {
        QPalette p = widget->palette();
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            p.setColor(role, color.value<QColor>());
        widget->setPalette(p);
    }
}

}  // namespace

TForm::TForm(QWidget* parent) : QWidget(parent) {
    // bsDialog: a title with a close box, no minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                          [this](QWidget*, QWidget* now) { UpdateEmphasis(now); });
}

// The controls give up the focus while they are destroyed; the emphasis
// no longer matters then.
TForm::~TForm() { disconnect(focusWatch_); }

std::string TForm::Caption() const { return FromQt(windowTitle()); }
void TForm::SetCaption(const std::string& caption) { setWindowTitle(ToQt(caption)); }

void TForm::setDesignedPosition(const QPoint& position) {
    designedPosition_ = position;
    move(position);
}

void TForm::setColor(const QColor& color) {
    color_ = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}

void TForm::SetDefaultButton(TButton* button) {
    defaultButton_ = button;
    UpdateEmphasis(QApplication::focusWidget());
}

void TForm::Loaded() {
    setFixedSize(size());
    ApplyFontProperties(this);
    TButton* declaredDefault = nullptr;
    for (QWidget* child : findChildren<QWidget*>()) {
        ApplyFontProperties(child);
        if (auto* button = qobject_cast<TButton*>(child); button && button->isDefault())
            declaredDefault = button;
    }
    if (declaredDefault) SetDefaultButton(declaredDefault);
}

void TForm::Show() {
    move(designedPosition_);
    // Every other window belongs to the main form: one taskbar entry for the
    // program, and the window stays above the main form. X11 only records
    // that for dialog-type windows.
    if (TForm* main = Application() ? Application()->MainForm() : nullptr; main && main != this) {
        if (windowType() != Qt::Dialog)
            setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
        create();
        main->create();
        windowHandle()->setTransientParent(main->windowHandle());
    }
    show();
    raise();
    activateWindow();
    if (!focusWidget()) focusNextPrevChild(true);
}

void TForm::UpdateEmphasis(QWidget* focused) {
    if (focused && focused->window() != this) return;
    auto* emphasised = qobject_cast<TButton*>(focused);
    if (!emphasised) emphasised = defaultButton_;
    for (TButton* button : findChildren<TButton*>()) button->setDefault(button == emphasised);
}

void TForm::keyPressEvent(QKeyEvent* event) {
    const bool held =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (event->key()) {
        case Qt::Key_Escape:
            // No cancel button: Escape does nothing.
            event->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Reaches the form only from controls that leave Enter alone.
            if (!held && defaultButton_ && defaultButton_->isVisible() &&
                defaultButton_->isEnabled())
                defaultButton_->click();
            event->accept();
            return;
        case Qt::Key_F10:
            // Shift+F10 opens the context menu of the control that has the
            // focus, as the menu key does; a control without one leaves it
            // to its window.
            if (event->modifiers() == Qt::ShiftModifier) {
                QWidget* target = QApplication::focusWidget();
                if (!target || target->window() != this) target = this;
                const QPoint at = target->rect().center();
                QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, at,
                                            target->mapToGlobal(at));
                QApplication::sendEvent(target, &menuEvent);
                event->accept();
                return;
            }
            QWidget::keyPressEvent(event);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void TForm::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted() && Application() && Application()->MainForm() == this)
        Application()->Terminate();
}

void TForm::contextMenuEvent(QContextMenuEvent* event) {
    if (popupMenu_.IsEmpty()) return QWidget::contextMenuEvent(event);
    QMenu menu;
    popupMenu_.Popup(menu, this, *event);
    event->accept();
}

}  // namespace forms
