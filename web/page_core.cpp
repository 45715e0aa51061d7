// The page's commands over the solving core and the curve's arithmetic.
// Like the desktop's main window, a solve counts as stored once it shows a
// notice or writes a line (both come after the last value of their case),
// and the curve follows only a stored solve.
#include "web/page_core.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "app/curve_labels.h"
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

std::string BoxJson(const curve::Box& box) {
    return "{\"left\":" + Number(box.left) + ",\"top\":" + Number(box.top) +
           ",\"width\":" + Number(box.width) + ",\"height\":" + Number(box.height) + "}";
}

std::string LabelJson(const curve::Label& label) {
    return "{\"t\":" + JsonString(label.text) + ",\"box\":" + BoxJson(label.box) + "}";
}

std::string Optional(const std::optional<double>& value) { return value ? Number(*value) : "null"; }

template <typename Item, typename Write>
std::string List(const std::vector<Item>& items, Write write) {
    std::string json = "[";
    for (const auto& item : items) {
        if (json.size() > 1) json += ',';
        json += write(item);
    }
    return json + "]";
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

std::string CurveDrawing(double width, double height, double lineHeight,
                         const curve::TextWidth& textWidth) {
    FollowLastSolve();
    if (!g_function) {
        const char* message = g_lastSolve == LastSolve::Failed ? kSolveFailed : kNoSolveYet;
        return "{\"message\":" + JsonString(message) + "}";
    }
    const curve::Function& f = *g_function;
    const curve::Transform t(g_view, width, height);
    const auto lines = curve::Trace(f, t);
    const curve::Layout layout = curve::LayOut(f, t, lineHeight, textWidth, lines);

    std::string json = "{\"heading\":" + JsonString(curve::Heading(f)) +
                       ",\"description\":" + JsonString(curve::Description(f));
    json += ",\"xTicks\":" +
            List(layout.xTicks, [&](const curve::Tick& tick) { return Number(t.X(tick.value)); });
    json += ",\"yTicks\":" +
            List(layout.yTicks, [&](const curve::Tick& tick) { return Number(t.Y(tick.value)); });
    json += ",\"axisRow\":" + Optional(layout.axisRow) +
            ",\"axisColumn\":" + Optional(layout.axisColumn) +
            ",\"symmetryColumn\":" + Optional(layout.symmetryColumn);
    json += ",\"graduations\":" + List(layout.graduations, LabelJson);
    json += ",\"marks\":" + List(layout.marks, [](const curve::Mark& m) {
                return "{\"x\":" + Number(m.at.x) + ",\"y\":" + Number(m.at.y) +
                       ",\"vertex\":" + (m.vertex ? "true" : "false") +
                       ",\"label\":" + (m.label ? LabelJson(*m.label) : "null") + "}";
            });
    json += ",\"lines\":" + List(lines, [](const std::vector<curve::PixelPoint>& line) {
                std::string points = "[";
                for (const auto& p : line) {
                    if (points.size() > 1) points += ',';
                    points += Number(p.x) + "," + Number(p.y);
                }
                return points + "]";
            });
    return json + "}";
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
