// The program's start-up: --help and --version answered without a display,
// then the arithmetic setting and the decimal separator, then the application
// object and its windows, then the message loop until the main window is
// closed.
#include <QGuiApplication>
#include <cstdio>

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/command_line.h"
#include "forms/application.h"
#include "solver/number_text.h"

int main(int argc, char** argv) {
    // Before any Qt object: no platform plugin is loaded for these.
    if (const auto request = app::ReadCommandLine(argc, argv);
        request != app::CommandLineRequest::OpenWindow)
        return app::AnswerCommandLine(request, stdout, stderr);

    solver::InitArithmetic();
    solver::ReadNumberSettings();

    // The desktop knows the program by one id: the launcher's file name, the
    // X window class (Qt takes it from the application name) and the Wayland
    // app id. No display name: Qt would append it to every window title.
    QCoreApplication::setApplicationName(QStringLiteral(DAZUDOZUV_DESKTOP_ID));
    QGuiApplication::setDesktopFileName(QStringLiteral(DAZUDOZUV_DESKTOP_ID));

    forms::TApplication Application(argc, argv);
    Application.SetShowHint(true);
    Application.SetIcon(":/icons/dazudozuv.png");
    Application.SetTitle("Dazudozuv");
    Application.SetHelpFile("C:\\Program Files\\Fichiers communs\\Microsoft Shared\\sh.hlp");

    Application.CreateForm(Form1);  // the first window created is the main window
    Application.CreateForm(Form2);  // the canonical-form window, hidden

    // Shows Form1 with the focus in Edit1 and runs the loop until it closes.
    return Application.Run();
}
