// The one place where the toolkit runs the program's handlers. A failure
// raised by a handler stops there: it is shown in the error box, titled with
// the application title, and control goes back to the message loop, so no
// exception ever unwinds through Qt's own frames.
//
//   button->connect(button, &QPushButton::clicked, [] { forms::Invoke(Button2Click); });
#pragma once

#include <functional>
#include <string>

namespace forms {

// Runs handler; a solver::Exception (or any other std::exception) it raises
// is reported, never propagated.
void Invoke(const std::function<void()>& handler);
// The same, but a failure is reported from the message loop once the event
// being handled is over: a window that was being shown is on screen first.
void InvokeReportingLater(const std::function<void()>& handler);

// How a failure is reported: by default ShowErrorBox(title, message).
// Tests install a recorder; an empty function restores the error box.
using FailureReporter = std::function<void(const std::string& title, const std::string& message)>;
void SetFailureReporter(FailureReporter reporter);

// The title of the error box; TApplication keeps it up to date.
void SetApplicationTitle(const std::string& title);
const std::string& ApplicationTitle();

}  // namespace forms
