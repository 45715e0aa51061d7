// OnActivate: a form's handler that runs when the form becomes the program's
// focused form. That happens when it is shown (the handler runs before the
// form is first painted, so it is never seen unfilled) and each time the
// focus moves to it from another of the program's forms. Notices and error
// boxes are not forms: closing one over a form leaves that form the focused
// one, and so does coming back from another application; neither runs the
// handler. When a form is hidden while it is the focused one, the main form
// becomes the focused form again.
#pragma once

#include <functional>

namespace forms {

class TForm;

// The handler runs through forms::Invoke: a failure shows the error box.
void SetOnActivate(TForm* form, std::function<void()> handler);

// The program's focused form; nullptr before any form was focused.
TForm* ActiveForm();

}  // namespace forms
