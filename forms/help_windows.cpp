#include <windows.h>

#include <QApplication>
#include <QWidget>

#include "forms/application.h"
#include "forms/help.h"
#include "forms/text.h"

namespace forms {

void DesktopHelpSystem::ShowTopic(const std::string& helpFile, int context) {
    // The engine keeps track of the programs that asked it by their window:
    // the application window, as for every request of the program.
    HWND owner = Application() ? static_cast<HWND>(Application()->Handle()) : nullptr;
    if (!owner && QApplication::activeWindow())
        owner = reinterpret_cast<HWND>(QApplication::activeWindow()->winId());
    const std::wstring path = ToQt(helpFile).toStdWString();
    WinHelpW(owner, path.c_str(), HELP_CONTEXT, static_cast<ULONG_PTR>(context));
}

}  // namespace forms
