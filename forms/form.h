// TForm: a dialog-style window (fixed size, a close box, no minimise or
// maximise box) laid out from declared data. Shown at its designed outer
// position with its client size, colour and font. Its title is exactly its
// caption. Escape does nothing; Enter in a field clicks the default button;
// Shift+F10 opens the focused control's context menu, or the window's own;
// while a TButton has the focus, that button carries the default-button
// emphasis, which returns to the default button when the focus leaves the
// buttons.
//
// Declared layouts may give any control these dynamic properties, applied
// by Loaded():
//   fontHeight (int)    negative: the character height in pixels (-11 = 11 px)
//   fontColor (QColor)  the colour of its text
// A declared TButton with the "default" property becomes the default button.
//
// Whatever the desktop's theme, the window keeps its designed colours with
// the text colours of a light palette (palette.h). Screen readers see the
// main form as a frame and the other forms as dialogs, named by their
// captions. A window whose designed position would put part of it, frame
// included, outside its screen's available area is moved just enough to be
// wholly visible. No window of the program stays above another: each is the
// application's (TApplication::OwnWindow).
#pragma once

#include <QColor>
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <string>

#include "forms/button.h"
#include "forms/popup_menu.h"

namespace forms {

class TForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPoint designedPosition READ designedPosition WRITE setDesignedPosition)
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    // The outer top-left corner on the screen when shown.
    QPoint designedPosition() const { return designedPosition_; }
    void setDesignedPosition(const QPoint& position);

    QColor color() const { return color_; }
    void setColor(const QColor& color);

    // The context menu of the window's background.
    void SetPopupMenu(TPopupMenu menu) { popupMenu_ = std::move(menu); }

    TButton* DefaultButton() const { return defaultButton_; }

    // Whether labels measure their captions now. Not while the layout is
    // being built (until Loaded()), nor, in a window that the application
    // creates hidden after its main form, before the window is first shown.
    bool MeasuresLabels() const { return measuring_; }
    void SetDefaultButton(TButton* button);

    // Shows the window at its designed position with the focus on the
    // first control of the tab order.
    void Show();
    // Closes the window; closing the main form ends the message loop.
    void Close() { close(); }

    // What a screen reader says about the window, right after its title,
    // each time the window becomes the program's focused form: asked after
    // the OnActivate handler (activation.h) has run, whether it succeeded or
    // not. Windows-1252.
    void SetDescription(std::function<std::string()> describe) { describe_ = std::move(describe); }
    // Asks for the description again and hands it to screen readers.
    void Describe();

protected:
    // Applies the declared properties once the layout is built: fixes the
    // client size, fonts, default button. Call it at the end of a
    // window's constructor.
    void Loaded();

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FocusChanged(QWidget* old, QWidget* now);
    QMargins FrameEstimate() const;
    void Refit();
    void UpdateEmphasis(QWidget* focused);
    void ApplyPalette();
    void MeasureLabels();

    QPoint designedPosition_;
    QColor color_;
    QPointer<TButton> defaultButton_;
    TPopupMenu popupMenu_;
    QMetaObject::Connection focusWatch_;
    std::function<std::string()> describe_;
    bool loaded_ = false;
    bool measuring_ = false;
    bool measureWhenShown_ = false;
    QPoint placedAt_;  // the frame's top-left corner, where Show() put it
    bool refitWhenMapped_ = false;
    bool frameWatch_ = false;
};

// Where a window whose outer rectangle is `outer` goes within `available`:
// its own place where it fits, otherwise moved just enough on each axis
// (to the top-left corner of the area when it is larger than the area).
QPoint PlaceOnScreen(const QRect& outer, const QRect& available);

}  // namespace forms
