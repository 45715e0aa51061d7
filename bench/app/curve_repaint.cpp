// The curve's drawing: a full repaint of the plot at 1920 × 1080, and a
// wheel notch (zoom around the pointer) followed by the repaint it asks for,
// on the offscreen platform (or the one QT_QPA_PLATFORM names). A frame at
// 60 Hz is 16.7 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include "app/curve_plot.h"
#include "solver/number_text.h"

namespace {

struct Case {
    const char* name;
    solver::SolveValues values;
};

// The values the solve command stores for each case.
const Case kCases[] = {
    {"two roots 1, -3, 2", {1, -3, 2, 1, 1, 2, 0}},
    {"near 1E4900: 1E4900, 3E4, 2E-4892", {1E4900L, 3E4L, 2E-4892L, 1E8L, -2E-4896L, -1E-4896L, 0}},
    {"a line 0, 2, 4", {0, 2, 4, 4, 0, 0, 0}},
};

struct Plot {
    CurvePlot plot;
    explicit Plot(const solver::SolveValues& values) {
        plot.resize(1920, 1080);
        plot.SetFunction(curve::FunctionOf(values));
        plot.show();
        if (!QTest::qWaitForWindowExposed(&plot)) std::abort();
    }
};

void FullRepaint(benchmark::State& state) {
    Plot p(kCases[state.range(0)].values);
    state.SetLabel(kCases[state.range(0)].name);
    for (auto _ : state) p.plot.repaint();
}
BENCHMARK(FullRepaint)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Drawing into an image at twice the pixels each way (a scale factor of 2).
void FullImageAtScale2(benchmark::State& state) {
    Plot p(kCases[state.range(0)].values);
    state.SetLabel(kCases[state.range(0)].name);
    for (auto _ : state) benchmark::DoNotOptimize(p.plot.Image(QSize(1920, 1080), 2));
}
BENCHMARK(FullImageAtScale2)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// One wheel notch in or out (alternately, so the view stays put over the
// run), handled and repainted.
void WheelZoomRepaint(benchmark::State& state) {
    Plot p(kCases[state.range(0)].values);
    state.SetLabel(kCases[state.range(0)].name);
    const QPointF at(700, 400);
    int notch = 120;
    for (auto _ : state) {
        QWheelEvent wheel(at, p.plot.mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&p.plot, &wheel);
        p.plot.repaint();
        notch = -notch;
    }
}
BENCHMARK(WheelZoomRepaint)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    solver::InitArithmetic();
    solver::SetDecimalSeparator(',');
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
