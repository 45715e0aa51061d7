// Renders both windows after a solve into PREFIX-f1.png and PREFIX-f2.png,
// to compare two builds pixel by pixel (start-up work that must change
// nothing visible). Run it with LC_ALL=fr_FR.UTF-8 on an X display:
//   grab_windows /tmp/new && compare -metric AE /tmp/old-f1.png /tmp/new-f1.png null:
#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "forms/application.h"
#include "solver/number_text.h"
int main(int argc, char** argv) {
    solver::InitArithmetic();
    solver::ReadNumberSettings();
    forms::TApplication app(argc, argv);
    app.CreateForm(Form1);
    app.CreateForm(Form2);
    Form1->Show();
    Form1->Edit1->setText("2");
    Form1->Edit2->setText("3,5");
    Form1->Edit3->setText("1");
    Form1->Button2Click();
    QApplication::processEvents();
    Form1->grab().save(QString(argv[1]) + "-f1.png");
    Form2->Show();
    Form2->FormActivate();
    QApplication::processEvents();
    Form2->grab().save(QString(argv[1]) + "-f2.png");
    return 0;
}
