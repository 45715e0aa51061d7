// The program's start-up: the arithmetic setting and the decimal separator
// first, then the application object and its windows, then the message loop
// until the main window is closed.
#include <QGuiApplication>

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "forms/application.h"
#include "solver/number_text.h"

int main(int argc, char** argv) {
    solver::InitArithmetic();
    solver::ReadNumberSettings();

    // The desktop knows the program as "dazudozuv" (window class, .desktop
    // file). No display name: Qt would append it to every window title.
    QCoreApplication::setApplicationName(QStringLiteral("dazudozuv"));
    QGuiApplication::setDesktopFileName(QStringLiteral("dazudozuv"));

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
