// The application window: what the platform keeps for the program as a whole
// rather than for one of its windows. TApplication makes one and keeps it.
//
// On Windows it is a real hidden window of zero size at the centre of the
// primary screen: it owns every window of the program (so none stays above
// another, and none has a taskbar button of its own), carries the program's
// one taskbar button with the application title and the program icon, owns
// the error box, minimises and restores the whole program, and reads the regional settings again
// when Windows broadcasts a change (WM_SETTINGCHANGE, "TaskbarCreated"). A start-up request to show
// the program minimised or maximised is honoured.
//
// On Linux (X11 and Wayland) every window of the program is a top-level
// window of its own, transient for none of the others, so that the one the
// user activates comes to the front; on X11 they share one window group whose
// leader is the program's own hidden window (Qt's client leader), so that the
// desktop still sees one application. The decimal separator is read again
// when Qt announces a new locale.
#pragma once

#include <memory>
#include <string>

namespace forms {

class TForm;

class ApplicationWindow {
public:
    static std::unique_ptr<ApplicationWindow> Create();
    virtual ~ApplicationWindow() = default;

    // The text of the taskbar button and the task switcher.
    virtual void SetTitle(const std::string& title) = 0;
    // Shows the main form (TForm::Show) as the program was asked to start.
    virtual void ShowMainForm(TForm& main) = 0;
    // Makes a window of the program, before it is shown, the application's
    // own: on Windows owned by the application window, elsewhere owned by
    // none of the program's windows.
    virtual void Own(TForm& form) = 0;
    // The native window (an HWND on Windows), or nullptr where there is none.
    virtual void* Handle() const = 0;
};

}  // namespace forms
