#include <QCoreApplication>
#include <QEvent>
#include <QWindow>
#include <clocale>

#include "forms/application_window.h"
#include "forms/form.h"
#include "solver/number_text.h"

namespace forms {
namespace {

// Re-reads the decimal separator when the platform says the locale changed;
// the environment's locale is put in force again first.
class LocaleWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange) {
            std::setlocale(LC_ALL, "");
            solver::ReadNumberSettings();
        }
        return false;
    }
};

class DesktopApplicationWindow : public ApplicationWindow {
public:
    DesktopApplicationWindow() { qApp->installEventFilter(&watcher_); }

    // The desktop takes the program's name from the main form's title.
    void SetTitle(const std::string&) override {}
    void ShowMainForm(TForm& main) override { main.Show(); }
    void Own(TForm& form) override {
        // Qt makes a window transient for its parent's window; the program's
        // windows have no parent, and Qt gives every one of them the same
        // client leader and window group.
        form.winId();
        form.windowHandle()->setTransientParent(nullptr);
    }
    void* Handle() const override { return nullptr; }

private:
    LocaleWatcher watcher_;
};

}  // namespace

std::unique_ptr<ApplicationWindow> ApplicationWindow::Create() {
    return std::make_unique<DesktopApplicationWindow>();
}

}  // namespace forms
