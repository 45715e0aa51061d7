// The page's commands over the solving core and the curve's arithmetic.
// Like the desktop's main window, a solve counts as stored once it shows a
// notice or writes a line (both come after the last value of their case),
// and the curve follows only a stored solve.
#include "web/page_core.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/curve_view.h"
#include "forms/error_box.h"
#include "solver/arithmetic.h"
#include "solver/failures.h"
#include "solver/solve_command.h"

namespace web {
namespace {

enum class LastSolve { None, Pending, Stored, Failed };

LastSolve g_lastSolve = LastSolve::None;
std::optional<curve::Function> g_function;
curve::View g_view;

const char kNoSolveYet[] =
    "Aucune \xE9quation n'a encore \xE9t\xE9 r\xE9solue : la courbe appara\xEEtra ici "
    "apr\xE8s \xAB R\xE9soudre \xBB.";
const char kSolveFailed[] =
    "La derni\xE8re r\xE9solution n'a pas abouti : il n'y a pas de courbe \xE0 tracer.";

std::string Record(char kind, std::string_view text) {
    return std::string("{\"k\":\"") + kind + "\",\"t\":" + JsonString(text) + "}";
}

// The solve's effects, in the order the command made them.
class Recorder : public solver::ResultSink {
public:
    void ClearResult() override { Add("{\"k\":\"C\"}"); }
    void AppendLine(const std::string& line) override {
        g_lastSolve = LastSolve::Stored;
        Add(Record('L', line));
    }
    void ShowNotice(solver::NoticeKind kind, const std::string& text, int) override {
        g_lastSolve = LastSolve::Stored;
        Add(Record(kind == solver::NoticeKind::Warning ? 'W' : 'I', text));
    }
    void Fail(const solver::Exception& failure) {
        Add(Record('F', forms::ErrorBoxText(failure.Message())));
    }
    std::string Json() const { return "[" + json_ + "]"; }

private:
    void Add(const std::string& record) {
        if (!json_.empty()) json_ += ',';
        json_ += record;
    }
    std::string json_;
};

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Keeps the user's view while the same function is drawn again.
void FollowLastSolve() {
    if (g_lastSolve != LastSolve::Stored) {
        if (g_lastSolve != LastSolve::Pending) g_function.reset();
        return;
    }
    const curve::Function f = curve::FunctionOf(solver::Values());
    if (!g_function || g_function->a != f.a || g_function->b != f.b || g_function->c != f.c ||
        g_function->delta != f.delta || g_function->roots.size() != f.roots.size()) {
        g_function = f;
        g_view = curve::Frame(f);
    }
}

// Graduations a step of the 1-2-5 progression apart, wide enough for their
// labels along x.
std::vector<curve::Tick> XTicks(const curve::Transform& t, double digitWidth) {
    const double width = t.width();
    solver::Extended step = curve::StepFor(2 * g_view.hw, width, 80);
    std::vector<curve::Tick> ticks;
    for (int tries = 0; tries < 8; ++tries) {
        ticks = curve::Ticks(t.XAt(0), t.XAt(width), step);
        std::size_t widest = 0;
        for (const auto& tick : ticks) widest = std::max(widest, tick.label.size());
        if (double(widest) * digitWidth + 16 <= double(step / (2 * g_view.hw)) * width) break;
        step = curve::StepAbove(step);
    }
    return ticks;
}

std::string TicksJson(const std::vector<curve::Tick>& ticks, auto position) {
    std::string json = "[";
    for (const auto& tick : ticks) {
        if (json.size() > 1) json += ',';
        json += "{\"at\":" + Number(position(tick.value)) +
                ",\"zero\":" + (tick.value == 0 ? "true" : "false") +
                ",\"t\":" + JsonString(tick.label) + "}";
    }
    return json + "]";
}

std::string PointJson(const curve::Transform& t, const curve::Point& p) {
    return "{\"x\":" + Number(t.X(p.x)) + ",\"y\":" + Number(t.Y(p.y)) +
           ",\"t\":" + JsonString(p.label) + "}";
}

}  // namespace

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            json += '\\';
            json += ch;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            json += escaped;
        } else {
            json += ch;
        }
    }
    return json + "\"";
}

void SetDecimalSeparator(char separator) { solver::SetDecimalSeparator(separator); }

std::string Solve(std::string_view a, std::string_view b, std::string_view c) {
    Recorder recorder;
    g_lastSolve = LastSolve::Pending;
    try {
        solver::SolveCommand(a, b, c, recorder);
    } catch (const solver::Exception& failure) {
        recorder.Fail(failure);
        if (g_lastSolve == LastSolve::Pending) g_lastSolve = LastSolve::Failed;
    }
    if (g_lastSolve == LastSolve::Pending) g_lastSolve = LastSolve::Stored;
    return recorder.Json();
}

std::string CanonicalForm(std::string_view a, std::string_view b, std::string_view c) {
    using solver::FormatNumber;
    using solver::Mul;
    try {
        // The window's own copies of the coefficients, not the solve's values.
        const solver::Extended va = solver::ParseNumber(a);
        const solver::Extended vb = solver::ParseNumber(b);
        solver::ParseNumber(c);
        return "{\"a\":" + JsonString(FormatNumber(va)) + ",\"b\":" + JsonString(FormatNumber(vb)) +
               ",\"a2\":" + JsonString(FormatNumber(Mul(va, 2))) +
               ",\"delta\":" + JsonString(FormatNumber(solver::Values().delta)) +
               ",\"a4\":" + JsonString(FormatNumber(Mul(Mul(va, 4), va))) + "}";
    } catch (const solver::Exception& failure) {
        return "{\"failure\":" + JsonString(forms::ErrorBoxText(failure.Message())) + "}";
    }
}

std::string CurveDrawing(double width, double height, double digitWidth, double lineHeight) {
    FollowLastSolve();
    if (!g_function) {
        const char* message = g_lastSolve == LastSolve::Failed ? kSolveFailed : kNoSolveYet;
        return "{\"message\":" + JsonString(message) + "}";
    }
    const curve::Function& f = *g_function;
    const curve::Transform t(g_view, width, height);
    const auto xTicks = XTicks(t, digitWidth);
    const auto yStep = curve::StepFor(2 * g_view.hh, height, std::max(40.0, lineHeight * 2.5));
    const auto yTicks = curve::Ticks(t.YAt(height), t.YAt(0), yStep);

    std::string json = "{\"heading\":" + JsonString(curve::Heading(f)) +
                       ",\"description\":" + JsonString(curve::Description(f)) + ",\"a\":" +
                       (f.a > 0   ? "1"
                        : f.a < 0 ? "-1"
                                  : "0") +
                       ",\"b\":" +
                       (f.b > 0   ? "1"
                        : f.b < 0 ? "-1"
                                  : "0") +
                       ",\"line\":" + (f.shape == curve::Shape::Line ? "true" : "false");
    json += ",\"xTicks\":" + TicksJson(xTicks, [&](solver::Extended x) { return t.X(x); });
    json += ",\"yTicks\":" + TicksJson(yTicks, [&](solver::Extended y) { return t.Y(y); });
    json += ",\"axisRow\":" + Number(t.Y(0)) + ",\"axisColumn\":" + Number(t.X(0));
    json += ",\"roots\":[";
    for (std::size_t i = 0; i < f.roots.size(); ++i)
        json += (i ? "," : "") + PointJson(t, f.roots[i]);
    json += "]";
    if (f.hasVertex) json += ",\"vertex\":" + PointJson(t, f.vertex);
    json += ",\"lines\":[";
    bool first = true;
    for (const auto& line : curve::Trace(f, t)) {
        json += first ? "[" : ",[";
        first = false;
        for (std::size_t i = 0; i < line.size(); ++i)
            json += (i ? "," : "") + Number(line[i].x) + "," + Number(line[i].y);
        json += "]";
    }
    return json + "]}";
}

std::string CurvePointer(double px, double py, double width, double height) {
    if (!g_function || width <= 0 || height <= 0) return "";
    const curve::Transform t(g_view, width, height);
    const auto x = curve::RoundToResolution(t.XAt(px), 2 * g_view.hw / width);
    const auto y = curve::RoundToResolution(t.YAt(py), 2 * g_view.hh / height);
    return "x = " + solver::FormatNumber(x) + " ; y = " + solver::FormatNumber(y);
}

void CurveZoom(double factor, double u, double v) {
    if (g_function) g_view = curve::Zoom(g_view, factor, u, v);
}

void CurvePan(double du, double dv) {
    if (g_function) g_view = curve::Pan(g_view, du, dv);
}

void CurveOverview() {
    if (g_function) g_view = curve::Frame(*g_function);
}

}  // namespace web
