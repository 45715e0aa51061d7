// The system message box, owned by the application window. Like every box of
// the program it is modal to the whole program: the other windows take no
// input while it is open, and the window that was active gets the focus back.
#include <windows.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/error_box.h"
#include "forms/text.h"
#include "solver/arithmetic.h"

namespace forms {
namespace {

struct ThreadWindows {
    HWND except;
    std::vector<HWND> disabled;
};

BOOL CALLBACK DisableOne(HWND window, LPARAM data) {
    auto* windows = reinterpret_cast<ThreadWindows*>(data);
    if (window != windows->except && IsWindowVisible(window) && IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        windows->disabled.push_back(window);
    }
    return TRUE;
}

}  // namespace

void ShowErrorBox(const std::string& title, const std::string& message) {
    const QPointer<QWidget> window = QApplication::activeWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();

    HWND owner = Application() ? static_cast<HWND>(Application()->Handle()) : nullptr;
    if (!owner && window) owner = reinterpret_cast<HWND>(window->winId());

    // The box itself disables its owner; the program's other windows too.
    ThreadWindows windows{owner, {}};
    EnumThreadWindows(GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(&windows));

    const std::wstring text = ToQt(ErrorBoxText(message)).toStdWString();
    const std::wstring caption = ToQt(title).toStdWString();
    {
        // The system's dialog code may touch the processor's floating-point
        // setting.
        const solver::ArithmeticSettingGuard arithmetic;
        MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONSTOP);
    }

    for (HWND disabled : windows.disabled) EnableWindow(disabled, TRUE);
    if (window && window->isVisible()) {
        window->activateWindow();
        if (focus && focus->window() == window) focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

}  // namespace forms
