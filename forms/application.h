// TApplication: the application object. It keeps the title (the error
// box's title) and the help file, creates the windows in order (the first
// becomes the main form), runs the message loop until the main form is
// closed, shows tooltips after HintPause() ms for HintHidePause() ms, speaks
// French in Qt's own texts ("Copier", "Tout sélectionner") and reads the
// decimal separator again when the platform announces a new locale.
//
//   forms::TApplication app(argc, argv);
//   app.SetTitle("Dazudozuv");
//   app.CreateForm(Form1);     // TForm1* Form1; owned by app from now on
//   return app.Run();          // 0 once Form1 is closed
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QApplication;
class QTranslator;

namespace forms {

class ApplicationWindow;
class TForm;

class TApplication {
public:
    // Uses the running QApplication if there is one (tests), else makes it.
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);
    void SetHelpFile(const std::string& path);
    const std::string& HelpFile() const;
    // Tooltips on or off.
    void SetShowHint(bool show);
    // The icon of every window: a PNG file or resource (":/..."), read as
    // PNG without asking the image-format plugins what it is.
    void SetIcon(const std::string& pngPath);

    // Creates a window of class Form, owned by the application until it
    // ends; the first one created is the main form. The arithmetic setting
    // is the same after the window's creation as before. `reference` (as a
    // rule the window's global pointer) is set to null when the application
    // ends, so it must outlive the application.
    template <class Form>
    void CreateForm(Form*& reference) {
        Form* form = nullptr;
        Adopt([&]() -> TForm* { return form = new Form; }, [&reference] { reference = nullptr; });
        reference = form;
    }

    TForm* MainForm() const { return mainForm_; }
    // True while CreateForm builds a window after the main form: such a
    // window stays hidden until asked for.
    bool CreatesHiddenForm() const { return creatingHidden_; }

    // Shows the main form with the focus in its first control and runs the
    // message loop until the main form is closed. Returns the loop's exit
    // code: 0 when the main form was closed.
    int Run();
    // Ends the message loop at once.
    void Terminate();
    // Makes `form` one of the program's peer windows before it is shown
    // (application_window.h): owned by the application window where there
    // is one, never by another of the program's windows.
    void OwnWindow(TForm& form);
    // The application window's native handle (an HWND on Windows; nullptr
    // where the platform has no such window). See application_window.h.
    void* Handle() const;

private:
    void Adopt(const std::function<TForm*()>& create, std::function<void()> forget);
    void LoadTranslation();

    std::unique_ptr<QApplication> ownApp_;
    std::unique_ptr<QTranslator> translator_;
    std::unique_ptr<ApplicationWindow> window_;
    std::vector<std::unique_ptr<TForm>> forms_;
    std::vector<std::function<void()>> forgetters_;
    TForm* mainForm_ = nullptr;
    bool creatingHidden_ = false;
    std::string title_;
};

// The application object, or nullptr when none exists.
TApplication* Application();

// Tooltip timing in milliseconds.
int HintPause();      // 500: the pointer rests this long before the tooltip shows
int HintHidePause();  // 2500: then it shows this long
bool ShowHint();

}  // namespace forms
