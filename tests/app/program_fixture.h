// What the window tests share: the program's two start-up windows made once
// for a whole suite, the main window focused in the field for a, the three
// coefficients typed and solved, a context menu opened by keyboard, and a
// watch that acts on the next modal box.
//
//   class CurveWindow : public app_test::ProgramWindows { ... };
//   Type("1", "-3", "2");
//   app_test::WhenModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "forms/application.h"
#include "forms/invoke.h"
#include "forms/text.h"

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

    // Notices are closed with OK as soon as they show.
    static void Solve(const char* a, const char* b, const char* c) {
        Type(a, b, c);
        QPointer<QTimer> watch =
            app_test::WhenModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }, 5000);
        forms::Invoke([] { Form1->Button2Click(); });
        delete watch.data();  // no notice came
        QApplication::processEvents();
    }

    // Opens a context menu with `open`, records its entries and presses
    // `key` in it (an accelerator letter, or Escape).
    static std::vector<std::string> PressInContextMenu(const std::function<void()>& open,
                                                       char key) {
        std::vector<std::string> entries;
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            timer.stop();
            for (QAction* action : menu->actions()) {
                if (action->isSeparator()) continue;
                QString text = action->text().section(u'\t', 0, 0);
                text.remove(u'&');
                entries.push_back(forms::FromQt(text));
            }
            if (key)
                QTest::keyClick(menu, key);
            else
                QTest::keyClick(menu, Qt::Key_Escape);
            // A key the menu does not take must not leave the test waiting.
            QPointer<QMenu> open = menu;
            QTimer::singleShot(200, [open] {
                if (open && open->isVisible()) open->close();
            });
        });
        timer.start();
        open();
        QApplication::processEvents();
        return entries;
    }

    static std::vector<std::string> ShiftF10(QWidget* on, char key) {
        on->window()->activateWindow();
        on->setFocus();
        QApplication::processEvents();
        return PressInContextMenu([on] { QTest::keyClick(on, Qt::Key_F10, Qt::ShiftModifier); },
                                  key);
    }

    static inline forms::TApplication* application = nullptr;
};

}  // namespace app_test
