#include "forms/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDynamicPropertyChangeEvent>
#include <QKeyEvent>
#include <QMargins>
#include <QMenu>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "forms/accessible_role.h"
#include "forms/application.h"
#include "forms/button.h"
#include "forms/label.h"
#include "forms/palette.h"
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
        // Only the text roles are the control's own; the others follow the
        // window's palette.
        QPalette p = widget->palette();
        p.setResolveMask(0);
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            p.setColor(role, color.value<QColor>());
        widget->setPalette(p);
    }
}

// The main form is the program's frame; every other form is a dialog of it.
QAccessible::Role FormRole(QWidget* widget) {
    const TForm* main = Application() ? Application()->MainForm() : nullptr;
    return main && main != widget ? QAccessible::Dialog : QAccessible::Window;
}

// The buttons of this window, not those of windows it owns.
void CollectButtons(const QObject* parent, QList<TButton*>& buttons) {
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow()) continue;
        if (auto* button = qobject_cast<TButton*>(widget)) buttons.push_back(button);
        CollectButtons(widget, buttons);
    }
}

}  // namespace

QPoint PlaceOnScreen(const QRect& outer, const QRect& available) {
    const auto fit = [](int start, int length, int areaStart, int areaLength) {
        return std::max(areaStart, std::min(start, areaStart + areaLength - length));
    };
    return QPoint(fit(outer.left(), outer.width(), available.left(), available.width()),
                  fit(outer.top(), outer.height(), available.top(), available.height()));
}

TForm::TForm(QWidget* parent) : QWidget(parent) {
    // bsDialog: a title with a close box, no minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ApplyPalette();
    static const bool roleRegistered = (RegisterAccessibleRole("forms::TForm", FormRole), true);
    Q_UNUSED(roleRegistered);
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                          [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });
    measureWhenShown_ = Application() && Application()->CreatesHiddenForm();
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
    ApplyPalette();
    setAutoFillBackground(true);
}

// The designed colour with texts that read on it, whatever the desktop's
// palette; every control of the window inherits it.
void TForm::ApplyPalette() {
    setPalette(
        FormPalette(QGuiApplication::palette(),
                    color_.isValid() ? color_ : QGuiApplication::palette().window().color()));
}

void TForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The desktop's theme changed while the program runs.
    if (event->type() == QEvent::ApplicationPaletteChange) ApplyPalette();
}

void TForm::SetDefaultButton(TButton* button) {
    defaultButton_ = button;
    UpdateEmphasis(QApplication::focusWidget());
}

void TForm::Loaded() {
    setFixedSize(size());
    ApplyFontProperties(this);
    TButton* declaredDefault = nullptr;
    const QList<QWidget*> children = findChildren<QWidget*>();
    for (QWidget* child : children) {
        ApplyFontProperties(child);
        if (auto* button = qobject_cast<TButton*>(child); button && button->isDefault())
            declaredDefault = button;
    }
    if (declaredDefault) SetDefaultButton(declaredDefault);
    loaded_ = true;
    if (!measureWhenShown_) MeasureLabels();
}

// Each label is measured once, in its final font; a hidden window's fonts
// are not even loaded before it is shown.
void TForm::MeasureLabels() {
    measuring_ = true;
    for (TLabel* label : findChildren<TLabel*>()) label->AdjustSize();
}

bool TForm::event(QEvent* event) {
    // Sent before the window is mapped, so before its first frame.
    if (event->type() == QEvent::Show && loaded_ && !measuring_) MeasureLabels();
    // The window's character height is declared right after its font: taken
    // at once, the controls built after it start in their final size instead
    // of first loading the font at the default size.
    if (event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "fontHeight")
        ApplyFontProperties(this);
    return QWidget::event(event);
}

void TForm::Describe() {
    // Orca speaks a dialog's description with its title when the dialog
    // becomes the active window. Set before that happens: a change made
    // while the window is already active is not spoken.
    if (describe_) setAccessibleDescription(ToQt(describe_()));
}

void TForm::Show() {
    // Every window of the program is its own top-level window, owned by the
    // application, not by another window: the one the user activates comes
    // to the front.
    create();
    if (Application()) Application()->OwnWindow(*this);
    QScreen* screen = QGuiApplication::screenAt(designedPosition_);
    if (!screen) screen = QGuiApplication::primaryScreen();
    placedAt_ = screen ? PlaceOnScreen(QRect(designedPosition_, size().grownBy(FrameEstimate())),
                                       screen->availableGeometry())
                       : designedPosition_;
    move(placedAt_);
    // The window manager tells the frame once the window is mapped.
    refitWhenMapped_ = true;
    if (!frameWatch_) {
        windowHandle()->installEventFilter(this);
        frameWatch_ = true;
    }
    show();
    raise();
    activateWindow();
    if (!focusWidget()) focusNextPrevChild(true);
}

// A widget that takes the focus is whole. The focus leaves every widget
// when the program loses it, but also when the focused widget is destroyed:
// Qt then deletes a whole group of controls one by one, its list of
// children half emptied, so the window's controls are only looked at once
// that is over. Changes in other windows (a dialog of this one among them)
// are theirs.
void TForm::FocusChanged(QWidget* old, QWidget* now) {
    if (now) {
        if (now->window() == this) UpdateEmphasis(now);
        return;
    }
    if (!old || old->window() != this) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            QWidget* focused = QApplication::focusWidget();
            UpdateEmphasis(focused && focused->window() == this ? focused : nullptr);
        },
        Qt::QueuedConnection);
}

// The frame this window will have: its own where the window system already
// knows it, else that of another window of the program already shown (the
// same window manager draws them alike), else none.
QMargins TForm::FrameEstimate() const {
    if (windowHandle() && !windowHandle()->frameMargins().isNull())
        return windowHandle()->frameMargins();
    for (QWidget* other : QApplication::topLevelWidgets())
        if (other != this && other->isVisible() && qobject_cast<TForm*>(other) &&
            other->windowHandle() && !other->windowHandle()->frameMargins().isNull())
            return other->windowHandle()->frameMargins();
    return {};
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose && refitWhenMapped_ &&
        windowHandle()->isExposed()) {
        refitWhenMapped_ = false;
        Refit();
    }
    return QWidget::eventFilter(watched, event);
}

// Once mapped, the window manager has told the frame: a window whose frame
// runs off the screen moves just enough to be wholly visible, and one larger
// than the screen shrinks as far as it may. The frame's place is the one the
// window was given (the window system may not have reported it back yet).
void TForm::Refit() {
    QScreen* screen = this->screen();
    const QMargins frame = windowHandle()->frameMargins();
    if (!screen || frame.isNull()) return;
    const QRect available = screen->availableGeometry();
    QSize client = size();
    const QSize excess = (client.grownBy(frame) - available.size()).expandedTo(QSize(0, 0));
    if (!excess.isNull()) {
        client = (client - excess).expandedTo(minimumSize());
        resize(client);
    }
    const QRect outer(placedAt_, client.grownBy(frame));
    if (!available.contains(outer)) move(PlaceOnScreen(outer, available));
}

void TForm::UpdateEmphasis(QWidget* focused) {
    if (focused && focused->window() != this) return;
    auto* emphasised = qobject_cast<TButton*>(focused);
    if (!emphasised) emphasised = defaultButton_;
    QList<TButton*> buttons;
    CollectButtons(this, buttons);
    for (TButton* button : buttons) button->setDefault(button == emphasised);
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
