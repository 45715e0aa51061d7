// Opening the study window: from "Étude du trinôme" to the window drawn
// with the study of the last solve, on the offscreen platform (or the one
// QT_QPA_PLATFORM names). A frame at 60 Hz is 16.7 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit4.h"
#include "forms/application.h"
#include "solver/number_text.h"

namespace {

void Solve(const char* a, const char* b, const char* c) {
    Form1->Edit1->setText(QString::fromLatin1(a));
    Form1->Edit2->setText(QString::fromLatin1(b));
    Form1->Edit3->setText(QString::fromLatin1(c));
    Form1->Button2Click();
}

// Until the window is shown and drawn.
void OpenAndDraw() {
    Form1->EtudeTrinome1Click();
    Form4->repaint();
    QCoreApplication::processEvents();
}

// The first time: the window is made, laid out and drawn. (Made here
// rather than by the application, which would own it, so that each
// iteration makes it anew.)
void FirstOpen(benchmark::State& state) {
    Solve("1", "-3", "1");
    for (auto _ : state) {
        Form4 = new TForm4;
        OpenAndDraw();
        state.PauseTiming();
        delete Form4;
        Form4 = nullptr;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstOpen)->Unit(benchmark::kMillisecond);

// Opened again after a new solve while hidden: the study made, its view
// rebuilt and drawn. The texts alternate so that each opening is a new study.
void OpenAfterANewSolve(benchmark::State& state) {
    // (Two real roots each: no notice waits for a click.)
    const char* texts[][3] = {{"1", "-3", "1"}, {"3", "-7", "2"}};
    int i = 0;
    OpenAndDraw();
    for (auto _ : state) {
        state.PauseTiming();
        Form4->hide();
        Solve(texts[i][0], texts[i][1], texts[i][2]);
        i = 1 - i;
        state.ResumeTiming();
        OpenAndDraw();
    }
}
BENCHMARK(OpenAfterANewSolve)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    solver::InitArithmetic();
    solver::ReadNumberSettings();
    forms::TApplication app(argc, argv);
    app.CreateForm(Form1);
    app.CreateForm(Form2);
    Form1->Show();
    if (!QTest::qWaitForWindowExposed(Form1)) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
