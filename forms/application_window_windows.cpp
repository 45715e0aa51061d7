// The application window on Windows: a hidden zero-size window that owns the
// main form and carries the program's single taskbar button. It is a QWindow,
// so that Qt itself keeps the main form owned by it (Qt makes a top-level
// window's transient parent its owner), with the native style and the
// messages of an application window: a caption and system menu for the
// taskbar button's menu (Minimise, Restore, Close), no size at all.
#include <windows.h>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "forms/application.h"
#include "forms/application_window.h"
#include "forms/form.h"
#include "forms/text.h"
#include "solver/number_text.h"

namespace forms {
namespace {

// The window that should have the focus when the program is activated from
// its taskbar button: an open modal box, else the last active window.
void ActivateProgram(const QPointer<QWidget>& lastActive) {
    QWidget* target = QApplication::activeModalWidget();
    if (!target) target = lastActive;
    if (!target && Application()) target = Application()->MainForm();
    if (target && target->isVisible()) target->activateWindow();
}

// The program's windows are dialog-style: no icon in their title bars (the
// program icon is on the taskbar button). Qt gives every window the
// application's icon; it is taken off each window as it is shown.
class NoCaptionIcons : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow() &&
            widget->windowType() != Qt::Popup && widget->windowType() != Qt::ToolTip) {
            HWND hwnd = reinterpret_cast<HWND>(widget->winId());
            SetWindowLongPtrW(hwnd, GWL_EXSTYLE,
                              GetWindowLongPtrW(hwnd, GWL_EXSTYLE) | WS_EX_DLGMODALFRAME);
            SendMessageW(hwnd, WM_SETICON, ICON_SMALL, 0);
            SendMessageW(hwnd, WM_SETICON, ICON_BIG, 0);
            SetWindowPos(
                hwnd, nullptr, 0, 0, 0, 0,
                SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        }
        return false;
    }
};

class WindowsApplicationWindow : public ApplicationWindow {
public:
    WindowsApplicationWindow() {
        taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
        window_.setFlags(Qt::Window);
        window_.create();
        hwnd_ = reinterpret_cast<HWND>(window_.winId());
        SetWindowLongPtrW(hwnd_, GWL_STYLE,
                          WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX);
        SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, 0);
        // Qt runs the window; this procedure takes the messages of an
        // application window first.
        previous_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
            hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowsApplicationWindow::Procedure)));
        SetPropW(hwnd_, kSelf, this);

        // The program icon (MAINICON of the resources) on the taskbar button.
        const HINSTANCE module = GetModuleHandleW(nullptr);
        if (HICON big = static_cast<HICON>(LoadImageW(module, L"MAINICON", IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXICON),
                                                      GetSystemMetrics(SM_CYICON), 0)))
            SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
        if (HICON small = static_cast<HICON>(LoadImageW(module, L"MAINICON", IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), 0)))
            SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));

        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
        SetWindowPos(hwnd_, nullptr, int(screen.center().x() * ratio),
                     int(screen.center().y() * ratio), 0, 0,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);

        qApp->installEventFilter(&noCaptionIcons_);
        activeWatch_ =
            QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* now) {
                if (now) lastActive_ = now->window();
            });
    }

    ~WindowsApplicationWindow() override {
        qApp->removeEventFilter(&noCaptionIcons_);
        QObject::disconnect(activeWatch_);
        SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
        RemovePropW(hwnd_, kSelf);
    }

    void SetTitle(const std::string& title) override { window_.setTitle(ToQt(title)); }

    void ShowMainForm(TForm& main) override {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        GetStartupInfoW(&startup);
        const int request =
            (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWNORMAL;
        const bool minimised = request == SW_SHOWMINIMIZED || request == SW_MINIMIZE ||
                               request == SW_SHOWMINNOACTIVE || request == SW_FORCEMINIMIZE;
        const bool maximised = request == SW_SHOWMAXIMIZED;

        // The taskbar button appears with the main form. SW_SHOWNA is not
        // one of the commands Windows replaces by the start-up request: the
        // request is applied below, to the window it is meant for.
        ShowWindow(hwnd_, SW_SHOWNA);
        Own(main);
        if (maximised) {
            // A fixed-size window would stay at its size.
            main.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            main.setWindowState(Qt::WindowMaximized);
        }
        main.Show();
        // Minimised, the whole program goes to its taskbar button.
        if (minimised) ShowWindow(hwnd_, SW_SHOWMINNOACTIVE);
    }

    // Qt makes a top-level window's transient parent its owner: every
    // window of the program is owned by the application window, none by
    // another, so none stays above another.
    void Own(TForm& form) override {
        form.winId();  // the native window, so that Qt can give it its owner
        form.windowHandle()->setTransientParent(&window_);
    }

    void* Handle() const override { return hwnd_; }

private:
    static constexpr const wchar_t* kSelf = L"DazudozuvApplicationWindow";

    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = static_cast<WindowsApplicationWindow*>(GetPropW(hwnd, kSelf));
        if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
        if (message == WM_SETTINGCHANGE || message == self->taskbarCreated_) {
            // The new regional settings are the user's default ones.
            SetThreadLocale(LOCALE_USER_DEFAULT);
            solver::ReadNumberSettings();
        }
        switch (message) {
            case WM_CLOSE:
                // Close in the taskbar button's menu closes the main form,
                // which ends the program; with a box open, the box comes first.
                QMetaObject::invokeMethod(
                    qApp,
                    [] {
                        if (QApplication::activeModalWidget())
                            QApplication::activeModalWidget()->activateWindow();
                        else if (Application() && Application()->MainForm())
                            Application()->MainForm()->Close();
                    },
                    Qt::QueuedConnection);
                return 0;
            case WM_SIZE:
                // Minimised, the whole program goes to its taskbar button;
                // restored, it comes back as it was.
                if (wParam == SIZE_MINIMIZED)
                    self->HideProgram();
                else if (wParam == SIZE_RESTORED)
                    self->ShowProgram();
                break;
            case WM_ACTIVATE:
                if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
                    QPointer<QWidget> last = self->lastActive_;
                    QMetaObject::invokeMethod(
                        qApp, [last] { ActivateProgram(last); }, Qt::QueuedConnection);
                }
                break;
            case WM_SYSCOMMAND:
                // Qt would treat the zero-size window as its own; minimising
                // and restoring are the system's business here.
                switch (wParam & 0xFFF0) {
                    case SC_MINIMIZE:
                    case SC_RESTORE:
                    case SC_CLOSE:
                        return DefWindowProcW(hwnd, message, wParam, lParam);
                }
                break;
        }
        return CallWindowProcW(self->previous_, hwnd, message, wParam, lParam);
    }

    struct Owned {
        HWND owner;
        std::vector<HWND> windows;
    };

    static BOOL CALLBACK CollectOwned(HWND window, LPARAM data) {
        auto* owned = reinterpret_cast<Owned*>(data);
        if (window != owned->owner && IsWindowVisible(window) &&
            GetAncestor(window, GA_ROOTOWNER) == owned->owner)
            owned->windows.push_back(window);
        return TRUE;
    }

    void HideProgram() {
        Owned owned{hwnd_, {}};
        EnumThreadWindows(GetCurrentThreadId(), CollectOwned, reinterpret_cast<LPARAM>(&owned));
        for (HWND window : owned.windows) ShowWindow(window, SW_HIDE);
        hidden_.insert(hidden_.end(), owned.windows.begin(), owned.windows.end());
    }

    void ShowProgram() {
        for (HWND window : hidden_)
            if (IsWindow(window)) ShowWindow(window, SW_SHOWNA);
        hidden_.clear();
    }

    QWindow window_;
    HWND hwnd_ = nullptr;
    std::vector<HWND> hidden_;
    WNDPROC previous_ = nullptr;
    UINT taskbarCreated_ = 0;
    QPointer<QWidget> lastActive_;
    QMetaObject::Connection activeWatch_;
    NoCaptionIcons noCaptionIcons_;
};

}  // namespace

std::unique_ptr<ApplicationWindow> ApplicationWindow::Create() {
    return std::make_unique<WindowsApplicationWindow>();
}

}  // namespace forms
