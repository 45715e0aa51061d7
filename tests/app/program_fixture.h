// What the window tests share: the program's two start-up windows made once
// for a whole suite, the main window focused in the field for a, the three
// coefficients typed, and a watch that acts on the next modal box.
//
//   class CurveWindow : public app_test::ProgramWindows { ... };
//   Type("1", "-3", "2");
//   app_test::WhenModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "forms/application.h"

namespace app_test {

// Runs `action` on the next modal box once it is open. Notices are modal:
// the call that shows one returns only once it is closed, so the test acts
// from the event loop the box itself runs. With `giveUpMs`, the watch stops
// by itself when no box came in that time; deleting it stops it too.
inline QPointer<QTimer> WhenModal(std::function<void(QWidget*)> action, int giveUpMs = 0) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        action(box);
    });
    timer->start();
    if (giveUpMs > 0)
        QTimer::singleShot(giveUpMs, timer, [timer] {
            timer->stop();
            timer->deleteLater();
        });
    return timer;
}

// A suite that shares one application with Form1 shown and Form2 hidden, as
// at start-up; its last test may run the message loop to its end.
class ProgramWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "app_tests";
        static char* argv[] = {name, nullptr};
        application = new forms::TApplication(argc, argv);
        application->SetTitle("Dazudozuv");
        application->CreateForm(Form1);
        application->CreateForm(Form2);
        Form1->Show();
    }

    static void FocusMain() {
        Form1->activateWindow();
        Form1->Edit1->setFocus();
        QApplication::processEvents();
    }

    static void Type(const char* a, const char* b, const char* c) {
        Form1->Edit1->SetText(a);
        Form1->Edit2->SetText(b);
        Form1->Edit3->SetText(c);
    }

    static inline forms::TApplication* application = nullptr;
};

}  // namespace app_test
