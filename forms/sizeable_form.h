// TSizeableForm: a TForm with a sizing frame and minimise and maximise boxes
// (the bsSizeable border), for windows whose content follows their size.
// Unlike the dialog-style TForm, Escape closes it; since only the main form
// ends the program, closing it hides it.
//
//   class TForm3 : public forms::TSizeableForm { ... };
//   Form3->ShowBeside({Form1, Form2});  // first time: placed clear of both
#pragma once

#include <QRect>
#include <QSize>
#include <vector>

#include "forms/form.h"

namespace forms {

class TSizeableForm : public TForm {
    Q_OBJECT
public:
    explicit TSizeableForm(QWidget* parent = nullptr);

    // Shows the window, or raises it when it is shown. The first time, it is
    // placed wholly on screen where it covers none of `others` (their
    // designed places count even while they are hidden), shrunk to the
    // largest free area if need be but not below its minimum size.
    void ShowBeside(const std::vector<QWidget*>& others);

protected:
    // Applies the declared layout like TForm::Loaded, keeping the window
    // sizeable: its designed size is where it opens, not a fixed size.
    void Loaded(QSize minimum);

    void keyPressEvent(QKeyEvent* event) override;

private:
    bool placed_ = false;
};

// Where a window of `preferred` outer size (frame included) opens on
// `screen` clear of `taken`: beside the taken area on the right, below it,
// on the left or above it, whichever leaves the window largest (ties in
// that order). Returns the outer rectangle.
QRect PlaceClear(QSize preferred, QSize minimum, const QRect& screen,
                 const std::vector<QRect>& taken);

}  // namespace forms
