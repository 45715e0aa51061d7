// The time from Enter in a coefficient field of the real main window to the
// last result line in the result area, on the offscreen platform (or the
// one QT_QPA_PLATFORM names).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include "app/Unit1.h"
#include "solver/number_text.h"

namespace {

struct Window {
    TForm1 form;
    explicit Window(const char* a, const char* b, const char* c) {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) std::abort();
        form.Edit1->setText(QString::fromLatin1(a));
        form.Edit2->setText(QString::fromLatin1(b));
        form.Edit3->setText(QString::fromLatin1(c));
        form.Edit3->setFocus();
    }
};

// The result lines are in Memo1 when the key press has been handled: the
// solve runs inside it.
void EnterToLastLine(benchmark::State& state) {
    Window window("1", "-3", "2");
    for (auto _ : state) {
        QTest::keyClick(window.form.Edit3, Qt::Key_Return);
        if (window.form.Memo1->Lines().size() != 6) state.SkipWithError("not six lines");
    }
}
BENCHMARK(EnterToLastLine)->Unit(benchmark::kMicrosecond);

// The same, until the window has been drawn again with the new lines.
void EnterToLastLineDrawn(benchmark::State& state) {
    Window window("1", "-3", "2");
    for (auto _ : state) {
        QTest::keyClick(window.form.Edit3, Qt::Key_Return);
        QCoreApplication::processEvents();  // the pending paint of the result area
        if (window.form.Memo1->Lines().size() != 6) state.SkipWithError("not six lines");
    }
}
BENCHMARK(EnterToLastLineDrawn)->Unit(benchmark::kMicrosecond);

// Long coefficients: each field holds 2,000 digits.
void EnterToLastLineLongFields(benchmark::State& state) {
    const std::string digits(2000, '7');
    Window window(digits.c_str(), ("-" + digits).c_str(), "1");
    for (auto _ : state) {
        QTest::keyClick(window.form.Edit3, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(EnterToLastLineLongFields)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    solver::InitArithmetic();
    solver::ReadNumberSettings();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
