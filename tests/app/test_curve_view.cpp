// The curve's arithmetic without a display: which function a solve leaves,
// the texts naming it, the framed view, the graduations, the view's moves
// and the traced polyline, across the whole extended range; where its texts
// go, measured in a real font.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/curve_labels.h"
#include "app/curve_view.h"
#include "hard_roots_table.h"
#include "solver/arithmetic.h"
#include "solver/extended_math.h"
#include "solver/processor.h"
#include "solver/solve_command.h"

namespace {

using curve::Extended;

// Notices return at once; the lines are not looked at here.
class QuietSink : public solver::ResultSink {
public:
    void ClearResult() override {}
    void AppendLine(const std::string&) override {}
    void ShowNotice(solver::NoticeKind, const std::string&, int) override {}
};

curve::Function Solved(const char* a, const char* b, const char* c) {
    solver::InitArithmetic();
    solver::SetDecimalSeparator(',');
    solver::Values() = {};
    QuietSink sink;
    solver::SolveCommand(a, b, c, sink);
    return curve::FunctionOf(solver::Values());
}

// Every case reads and writes numbers with "," and starts from the normal
// arithmetic setting, whichever case ran before.
template <class Base>
class WithComma : public Base {
protected:
    void SetUp() override {
        solver::InitArithmetic();
        solver::SetDecimalSeparator(',');
    }
};
using CurveTest = WithComma<::testing::Test>;

bool NoConditionRaised() { return solver::ProcessorInNormalState(); }

std::string Name(const char* why) {
    std::string name;
    for (const char* p = why; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

class CurveTexts : public CurveTest {};
class Graduations : public CurveTest {};
class ViewMoves : public CurveTest {};

// The polyline's row at a column, interpolated between its points.
std::optional<double> RowAt(const std::vector<std::vector<curve::PixelPoint>>& lines, double x) {
    for (const auto& line : lines)
        for (std::size_t i = 1; i < line.size(); ++i) {
            const auto &p = line[i - 1], &q = line[i];
            if (p.x <= x && x <= q.x)
                return q.x > p.x ? p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x) : p.y;
        }
    return std::nullopt;
}

// --- Framing --------------------------------------------------------------

struct FrameCase {
    const char* why;
    const char *a, *b, *c;
    curve::Shape shape;
    int roots;
    bool showsOrigin;  // the point (0 ; c) is in the framed view
};

const FrameCase kFrames[] = {
    {"two roots", "1", "-3", "2", curve::Shape::Parabola, 2, true},
    {"two roots turned down", "-1", "0", "4", curve::Shape::Parabola, 2, true},
    {"double root", "1", "2", "1", curve::Shape::Parabola, 1, true},
    {"double root at the origin", "1", "0", "0", curve::Shape::Parabola, 1, true},
    {"no real root", "1", "0", "1", curve::Shape::Parabola, 0, true},
    {"no real root below the axis", "-2", "4", "-5", curve::Shape::Parabola, 0, true},
    {"first degree", "0", "2", "4", curve::Shape::Line, 1, true},
    {"horizontal line", "0", "0", "3", curve::Shape::Horizontal, 0, true},
    {"every real a root", "0", "0", "0", curve::Shape::XAxis, 0, true},
    {"huge coefficients", "1", "-3E2000", "2E4000", curve::Shape::Parabola, 2, true},
    {"a near 1E4900, roots near 1E-4896", "1E4900", "3E4", "2E-4892", curve::Shape::Parabola, 2,
     true},
    {"tiny a, roots near 1E3000", "1E-3000", "-3", "2E3000", curve::Shape::Parabola, 2, true},
    {"one root near 0, one far", "1", "-1E10", "1", curve::Shape::Parabola, 2, true},
    {"roots far from the origin", "1", "-2000002", "1000002000000", curve::Shape::Parabola, 2,
     false},
    {"roots near 1E4930, Δ cancels", "1E-4930", "-2,000000001", "1,000000001E4930",
     curve::Shape::Parabola, 2, false},
    {"roots near 1E4900, beyond the old bound", "1E-4900", "-2,1", "1,1E4900",
     curve::Shape::Parabola, 2, false},
    {"roots near the largest value", "1E-4940", "-1,5E-8", "5E4923", curve::Shape::Parabola, 2,
     true},
    {"b² below the range: a double root among the subnormals", "1", "-4E-4945", "0",
     curve::Shape::Parabola, 1, true},
    {"a line's root among the subnormals", "0", "1", "-3E-4950", curve::Shape::Line, 1, true},
};

class Framing : public WithComma<::testing::TestWithParam<FrameCase>> {};

// Where a point is in the view, in view units: [-1, 1] is inside.
Extended U(const curve::View& v, Extended x) { return (x - v.x0) / v.hw; }
Extended V(const curve::View& v, Extended y) { return (y - v.y0) / v.hh; }

TEST_P(Framing, ShowsTheVertexTheRootsAndTheAxisWithAMargin) {
    const FrameCase& row = GetParam();
    const curve::Function f = Solved(row.a, row.b, row.c);
    solver::processor::ClearConditions();
    const curve::View view = curve::Frame(f);
    EXPECT_TRUE(NoConditionRaised());
    EXPECT_EQ(f.shape, row.shape);
    ASSERT_EQ(f.roots.size(), static_cast<std::size_t>(row.roots));
    ASSERT_TRUE(solver::isfinite(view.hw) && view.hw > 0 && solver::isfinite(view.hh) &&
                view.hh > 0);

    for (const curve::Point& root : f.roots) {
        SCOPED_TRACE(root.label);
        EXPECT_LE(solver::fabs(U(view, root.x)), 0.95L) << "inside, off the edge";
        EXPECT_LE(solver::fabs(V(view, 0)), 0.95L);
    }
    if (f.hasVertex) {
        EXPECT_LE(solver::fabs(U(view, f.vertex.x)), 0.95L);
        EXPECT_LE(solver::fabs(V(view, f.vertex.y)), 0.95L);
    }
    EXPECT_LE(solver::fabs(V(view, 0)), 0.95L) << "the abscissa axis is in view";
    const bool origin = solver::fabs(U(view, 0)) <= 1 && solver::fabs(V(view, f.c)) <= 1;
    EXPECT_EQ(origin, row.showsOrigin);
    // Not needlessly wide: something of interest near each side.
    EXPECT_GT(view.hw, 0);
    if (f.roots.size() == 2) {
        const Extended spread = (f.roots[1].x - f.roots[0].x) / view.hw / 2;
        EXPECT_GT(spread, row.showsOrigin ? 0.1L : 0.6L) << "the roots use the view";
    }
}

// The traced curve crosses the axis row at each stored root's column, to
// the pixel, whatever the magnitudes.
TEST_P(Framing, TracedCurveMeetsTheAxisAtEachRoot) {
    const FrameCase& row = GetParam();
    const curve::Function f = Solved(row.a, row.b, row.c);
    const curve::Transform t(curve::Frame(f), 1000, 800);
    solver::processor::ClearConditions();
    const auto lines = curve::Trace(f, t, 0.5);
    EXPECT_TRUE(NoConditionRaised());
    ASSERT_FALSE(lines.empty());
    for (const curve::Point& root : f.roots) {
        SCOPED_TRACE(root.label);
        const double column = t.X(root.x);
        const auto row = RowAt(lines, column);
        ASSERT_TRUE(row) << "the curve reaches column " << column;
        EXPECT_LT(std::fabs(*row - t.Y(0)), 1.0) << "at column " << column;
    }
    for (const auto& line : lines)
        for (const auto& p : line) {
            ASSERT_GE(p.y, -800.0 - 1E-6);
            ASSERT_LE(p.y, 1600.0 + 1E-6);
            ASSERT_GE(p.x, 0.0);
            ASSERT_LE(p.x, 1000.0);
        }
}

// Thinned, the polyline stays within its tolerance of every sample.
TEST_P(Framing, ThinnedCurveStaysWithinItsTolerance) {
    const FrameCase& row = GetParam();
    const curve::Function f = Solved(row.a, row.b, row.c);
    const curve::Transform t(curve::Frame(f), 1000, 800);
    const auto thin = curve::Trace(f, t, 0.5, 0.05);
    const auto full = curve::Trace(f, t, 0.5, 0);
    std::size_t thinPoints = 0, fullPoints = 0;
    for (const auto& line : thin) thinPoints += line.size();
    for (const auto& line : full) {
        fullPoints += line.size();
        for (const auto& p : line) {
            const auto y = RowAt(thin, p.x);
            ASSERT_TRUE(y) << "column " << p.x;
            // Steep parts: compare across the slope, not straight down.
            const auto before = RowAt(thin, p.x - 0.25), after = RowAt(thin, p.x + 0.25);
            const double slope = before && after ? std::fabs(*after - *before) / 0.5 : 0;
            EXPECT_LE(std::fabs(*y - p.y) / std::sqrt(1 + slope * slope), 0.06) << "column " << p.x;
        }
    }
    EXPECT_LT(thinPoints, fullPoints / 2) << "thinned";
}

INSTANTIATE_TEST_SUITE_P(Cases, Framing, ::testing::ValuesIn(kFrames),
                         [](const auto& info) { return Name(info.param.why); });

// In a window-sized view, the drawn curve crosses the axis where the roots
// are marked and passes through the vertex's marker, to the pixel: every
// hard row of the solver's table, and both ends of the range.
struct MarkerCase {
    std::string why;
    const char *a, *b, *c;
};

std::vector<MarkerCase> MarkerCases() {
    std::vector<MarkerCase> cases;
    for (const solver_test::HardCase& h : solver_test::kHardCases)
        cases.push_back({std::string(h.source) + ": " + h.why, h.a, h.b, h.c});
    for (const FrameCase& f : kFrames) cases.push_back({f.why, f.a, f.b, f.c});
    return cases;
}

class Markers : public WithComma<::testing::TestWithParam<MarkerCase>> {};

TEST_P(Markers, TheDrawnCurveMeetsItsRootAndVertexMarkers) {
    const MarkerCase& row = GetParam();
    const curve::Function f = Solved(row.a, row.b, row.c);
    const curve::Transform t(curve::Frame(f), 640, 420);
    const auto lines = curve::Trace(f, t);
    ASSERT_FALSE(lines.empty());
    // Where the polyline crosses the axis row.
    const double axis = t.Y(0);
    std::vector<double> crossings;
    for (const auto& line : lines)
        for (std::size_t i = 1; i < line.size(); ++i) {
            const auto &p = line[i - 1], &q = line[i];
            if ((p.y - axis) * (q.y - axis) <= 0 && p.y != q.y)
                crossings.push_back(p.x + (q.x - p.x) * (axis - p.y) / (q.y - p.y));
        }
    auto near = [](const std::vector<double>& xs, double x) {
        for (double c : xs)
            if (std::fabs(c - x) <= 1) return true;
        return false;
    };
    std::vector<double> marked;
    for (const curve::Point& root : f.roots) marked.push_back(t.X(root.x));
    // A double root only touches the axis.
    if (f.shape == curve::Shape::Parabola && f.roots.size() != 1) {
        for (double x : marked) EXPECT_TRUE(near(crossings, x)) << "no crossing at column " << x;
        for (double x : crossings) EXPECT_TRUE(near(marked, x)) << "a crossing at column " << x;
    }
    for (const curve::Point& root : f.roots) {
        const auto y = RowAt(lines, t.X(root.x));
        ASSERT_TRUE(y) << root.label;
        EXPECT_NEAR(*y, axis, 1.0) << root.label;
    }
    if (f.hasVertex) {
        const auto y = RowAt(lines, t.X(f.vertex.x));
        ASSERT_TRUE(y) << f.vertex.label;
        EXPECT_NEAR(*y, t.Y(f.vertex.y), 1.0) << f.vertex.label;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Markers, ::testing::ValuesIn(MarkerCases()), [](const auto& info) {
    return std::to_string(info.index) + "_" + Name(info.param.why.c_str());
});

// --- Texts ----------------------------------------------------------------

struct TextCase {
    const char* why;
    const char *a, *b, *c;
    const char* heading;
    const char* description;
};

const TextCase kTexts[] = {
    {"two roots, the example", "1", "-3", "2", "f(x) = 1\xB7x\xB2 - 3\xB7x + 2",
     "Parabole tourn\xE9"
     "e vers le haut, sommet S (1,5 ; -0,25), coupe l'axe des abscisses en 1 "
     "et en 2, et l'axe des ordonn\xE9"
     "es en 2."},
    {"turned down, roots named left to right", "-1", "0", "4", "f(x) = -1\xB7x\xB2 + 4",
     "Parabole tourn\xE9"
     "e vers le bas, sommet S (0 ; 4), coupe l'axe des abscisses en -2 et en 2, "
     "et l'axe des ordonn\xE9"
     "es en 4."},
    {"double root", "1", "2", "1", "f(x) = 1\xB7x\xB2 + 2\xB7x + 1",
     "Parabole tourn\xE9"
     "e vers le haut, sommet S (-1 ; 0), touche l'axe des abscisses en -1, et "
     "coupe l'axe des ordonn\xE9"
     "es en 1."},
    {"no root, above", "1", "0", "1", "f(x) = 1\xB7x\xB2 + 1",
     "Parabole tourn\xE9"
     "e vers le haut, sommet S (0 ; 1), reste au-dessus de l'axe des "
     "abscisses, et coupe l'axe des ordonn\xE9"
     "es en 1."},
    {"no root, below", "-2", "4", "-5", "f(x) = -2\xB7x\xB2 + 4\xB7x - 5",
     "Parabole tourn\xE9"
     "e vers le bas, sommet S (1 ; -3), reste au-dessous de l'axe des "
     "abscisses, et coupe l'axe des ordonn\xE9"
     "es en -5."},
    {"decimal coefficients", "2", "3", "1", "f(x) = 2\xB7x\xB2 + 3\xB7x + 1",
     "Parabole tourn\xE9"
     "e vers le haut, sommet S (-0,75 ; -0,125), coupe l'axe des abscisses "
     "en -1 et en -0,5, et l'axe des ordonn\xE9"
     "es en 1."},
    {"huge coefficients", "1", "-3E2000", "2E4000", "f(x) = 1\xB7x\xB2 - 3E2000\xB7x + 2E4000",
     "Parabole tourn\xE9"
     "e vers le haut, sommet S (1,5E2000 ; -2,5E3999), coupe l'axe des "
     "abscisses en 1E2000 et en 2E2000, et l'axe des ordonn\xE9"
     "es en 2E4000."},
    {"first degree, rising", "0", "2", "-4", "f(x) = 2\xB7x - 4",
     "Droite croissante, coupe l'axe des abscisses en 2, et l'axe des ordonn\xE9"
     "es en -4."},
    {"first degree, falling", "0", "-0,5", "1", "f(x) = -0,5\xB7x + 1",
     "Droite d\xE9"
     "croissante, coupe l'axe des abscisses en 2, et l'axe des ordonn\xE9"
     "es en 1."},
    {"horizontal", "0", "0", "3", "f(x) = 3",
     "Droite horizontale, coupe l'axe des ordonn\xE9"
     "es en 3 et jamais l'axe des abscisses."},
    {"every real", "0", "0", "0", "f(x) = 0",
     "Droite confondue avec l'axe des abscisses : tout r\xE9"
     "el est solution."},
};

class Texts : public WithComma<::testing::TestWithParam<TextCase>> {};

TEST_P(Texts, HeadingAndDescriptionUseTheProgramsNumberTexts) {
    const TextCase& row = GetParam();
    const curve::Function f = Solved(row.a, row.b, row.c);
    EXPECT_EQ(curve::Heading(f), row.heading);
    EXPECT_EQ(curve::Description(f), row.description);
}

INSTANTIATE_TEST_SUITE_P(Cases, Texts, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return Name(info.param.why); });

TEST_F(CurveTexts, RootsAndVertexAreLabelledAsInTheResultArea) {
    curve::Function f = Solved("-1", "0", "4");
    ASSERT_EQ(f.roots.size(), 2u);
    EXPECT_EQ(f.roots[0].label, "sol2 = -2") << "sol2 is the smaller root when a < 0";
    EXPECT_EQ(f.roots[1].label, "sol1 = 2");
    EXPECT_EQ(f.vertex.label, "S (0 ; 4)");
    f = Solved("1", "2", "1");
    ASSERT_EQ(f.roots.size(), 1u);
    EXPECT_EQ(f.roots[0].label, "sol = -1");
    // The vertex from the exact discriminant: b² is below the range here,
    f = Solved("1E-2470", "3E-2475", "2E-2480");
    EXPECT_EQ(f.vertex.label, "S (-1,5E-5 ; -2,5E-2481)");
    // and beyond 1E4900 nothing is clamped.
    f = Solved("1E-4900", "-2,1", "1,1E4900");
    EXPECT_EQ(f.vertex.label, "S (1,05E4900 ; -2,5E4897)");
    solver::SetDecimalSeparator('.');
    EXPECT_EQ(curve::Heading(curve::FunctionOf({0.5L, -1.5L, 0, 0})),
              "f(x) = 0.5\xB7x\xB2 - 1.5\xB7x")
        << "the current separator";
    solver::SetDecimalSeparator(',');
}

// --- Graduations ----------------------------------------------------------

struct StepCase {
    const char* why;
    Extended span;
    double pixels, spacing;
    const char* step;
};

const StepCase kSteps[] = {
    {"exactly one unit", 10, 500, 50, "1"},
    {"rounded up to 5", 10, 500, 120, "5"},
    {"rounded up to 2", 1, 640, 80, "0,2"},
    {"a wide view of huge numbers", 3E4000L, 600, 100, "5E3999"},
    {"a narrow view", 2E-10L, 500, 100, "5E-11"},
    {"tiny numbers", 4E-4890L, 800, 100, "5E-4891"},
};

class Steps : public WithComma<::testing::TestWithParam<StepCase>> {};

TEST_P(Steps, FollowTheOneTwoFiveProgression) {
    const StepCase& row = GetParam();
    EXPECT_EQ(solver::FormatNumber(curve::StepFor(row.span, row.pixels, row.spacing)), row.step);
}

INSTANTIATE_TEST_SUITE_P(Cases, Steps, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return Name(info.param.why); });

TEST_F(Graduations, StepAboveWalksTheProgression) {
    EXPECT_EQ(solver::FormatNumber(curve::StepAbove(1)), "2");
    EXPECT_EQ(solver::FormatNumber(curve::StepAbove(2)), "5");
    EXPECT_EQ(solver::FormatNumber(curve::StepAbove(5)), "10");
    EXPECT_EQ(solver::FormatNumber(curve::StepAbove(5E3999L)), "1E4000");
    EXPECT_EQ(solver::FormatNumber(curve::StepAbove(1E-10L)), "2E-10");
}

struct TickCase {
    const char* why;
    Extended lo, hi, step;
    std::vector<std::string> labels;
};

class TickLabels : public WithComma<::testing::TestWithParam<TickCase>> {};

TEST_P(TickLabels, AreTheMultiplesInTheProgramsFormat) {
    const TickCase& row = GetParam();
    std::vector<std::string> labels;
    for (const auto& tick : curve::Ticks(row.lo, row.hi, row.step)) labels.push_back(tick.label);
    EXPECT_EQ(labels, row.labels);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TickLabels,
    ::testing::Values(
        TickCase{"halves, a plain zero", -1.2L, 1.2L, 0.5L, {"-1", "-0,5", "0", "0,5", "1"}},
        TickCase{
            "tenths do not show rounding noise", 0.25L, 0.65L, 0.1L, {"0,3", "0,4", "0,5", "0,6"}},
        TickCase{"huge", 1.9E4000L, 3.1E4000L, 5E3999L, {"2E4000", "2,5E4000", "3E4000"}},
        TickCase{"tiny and negative", -3.5E-10L, 0, 1E-10L, {"-3E-10", "-2E-10", "-1E-10", "0"}},
        TickCase{"far from the origin",
                 1E10L - 2,
                 1E10L + 2,
                 2,
                 {"9999999998", "10000000000", "10000000002"}},
        TickCase{"too many asked for", 0, 1E6L, 1E-3L, {}}),
    [](const auto& info) { return Name(info.param.why); });

TEST_F(Graduations, PointerCoordinatesAreRoundedToThePixel) {
    EXPECT_EQ(solver::FormatNumber(curve::RoundToResolution(1.23456L, 0.004L)), "1,235");
    EXPECT_EQ(solver::FormatNumber(curve::RoundToResolution(-0.0001L, 0.01L)), "0");
    EXPECT_EQ(solver::FormatNumber(curve::RoundToResolution(1.23456E4000L, 1E3997L)), "1,235E4000");
}

// --- Moving the view ------------------------------------------------------

TEST_F(ViewMoves, ZoomKeepsThePointUnderThePointer) {
    const curve::View view{2, 3, -1, 4};
    const Extended u = 0.5L, v = -0.25L;
    const curve::View zoomed = curve::Zoom(view, 0.8L, u, v);
    EXPECT_NEAR(static_cast<double>(zoomed.hw), 2.4, 1E-15);
    EXPECT_NEAR(static_cast<double>(zoomed.x0 + u * zoomed.hw),
                static_cast<double>(view.x0 + u * view.hw), 1E-15);
    EXPECT_NEAR(static_cast<double>(zoomed.y0 + v * zoomed.hh),
                static_cast<double>(view.y0 + v * view.hh), 1E-15);
    const curve::View panned = curve::Pan(view, -0.1L, 0.5L);
    EXPECT_NEAR(static_cast<double>(panned.x0), 1.7, 1E-15);
    EXPECT_NEAR(static_cast<double>(panned.y0), 1.0, 1E-15);
    EXPECT_EQ(panned.hw, view.hw);
}

TEST_F(ViewMoves, ZoomStopsWhereTheFormatCanNoLongerResolveOrHold) {
    solver::processor::ClearConditions();
    curve::View in{1E100L, 1, 0, 1};
    for (int i = 0; i < 5000; ++i) in = curve::Zoom(in, 0.5L, 0.3L, 0.3L);
    EXPECT_GE(in.hw, 1E100L * 1E-15L * 0.999L) << "a view keeps more distinct values than pixels";
    EXPECT_GE(in.hh, 1E-15L * solver::fabs(in.y0) * 0.999L);
    curve::View zero{0, 1, 0, 1};
    for (int i = 0; i < 20000; ++i) zero = curve::Zoom(zero, 0.5L, 0, 0);
    EXPECT_EQ(zero.hw, std::numeric_limits<Extended>::denorm_min() * 512)
        << "down among the subnormals";
    curve::View out{0, 1, 0, 1};
    for (int i = 0; i < 20000; ++i) out = curve::Zoom(out, 2, 1, -1);
    EXPECT_TRUE(solver::isfinite(out.hw) && solver::isfinite(out.x0) && solver::isfinite(out.y0));
    EXPECT_EQ(out.hw, std::numeric_limits<Extended>::max()) << "the whole range, no less";
    for (int i = 0; i < 100000; ++i) out = curve::Pan(out, 1E4000L, 1E4000L);
    EXPECT_TRUE(solver::isfinite(out.x0) && solver::isfinite(out.y0));
    EXPECT_TRUE(NoConditionRaised()) << "nothing leaks into the solve command's checks";
}

TEST_F(ViewMoves, AFarZoomedOutViewStillTracesWithoutFailing) {
    const curve::Function f = Solved("1E4900", "3E4", "2E-4892");
    curve::View view = curve::Frame(f);
    for (int i = 0; i < 40000; ++i) view = curve::Zoom(view, 2, 0.9L, 0.9L);
    solver::processor::ClearConditions();
    const auto lines = curve::Trace(f, curve::Transform(view, 640, 480));
    EXPECT_TRUE(NoConditionRaised());
    for (const auto& line : lines)
        for (const auto& p : line) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(ViewMoves, PixelsAndCoordinatesRoundTrip) {
    const curve::Transform t({1E-4000L, 2E-4003L, -5E3000L, 1E2999L}, 640, 480);
    EXPECT_DOUBLE_EQ(t.X(t.XAt(123.5)), 123.5);
    EXPECT_DOUBLE_EQ(t.Y(t.YAt(77.25)), 77.25);
    EXPECT_DOUBLE_EQ(t.X(1E-4000L), 320);
    EXPECT_DOUBLE_EQ(t.Y(-5E3000L), 240);
    EXPECT_EQ(t.X(1), 1E7) << "far off the view: clamped, still a finite double";
}

// --- Labels -----------------------------------------------------------------

// A plot: its size and its font's pixel size.
struct PlotSize {
    double width, height;
    int pixelSize;
};
// The curve window's plot as it opens, at its smallest, and at its smallest
// with the font of a scale factor of 2.
constexpr PlotSize kOpened{624, 430, 11}, kSmallest{304, 190, 11}, kSmallestAt2{304, 190, 22};

struct LabelCase {
    const char* why;
    const char *a, *b, *c;
    int zoomIns;  // "+" presses at the centre of the framed view
    PlotSize plot;
    const char* labels;       // of the marks shown, the roots' then the vertex's, " | " between
    std::size_t graduations;  // at least this many graduation labels
};

const LabelCase kLabels[] = {
    {"a typical parabola", "1", "-3", "2", 0, kOpened, "sol1 = 1 | sol2 = 2 | S (1,5 ; -0,25)", 8},
    {"zoomed in past every mark", "1", "-3", "2", 2, kOpened, "", 6},
    {"roots too close for their labels to face each other", "1E4900", "3E4", "2E-4892", 0, kOpened,
     "sol1 = -2E-4896 | sol2 = -1E-4896 | S (-1,5E-4896 ; -2,5E-4893)", 6},
    {"labels as wide as the smallest plot", "1", "2,46913578024692E-4000",
     "-1,23456789012346E-4000", 0, kSmallest, "sol1 | sol2 | S", 3},
    {"twice the font in the smallest plot", "1", "-3", "2", 0, kSmallestAt2, "sol1 = 1 | sol2 | S",
     0},
    {"a double root", "1", "-2", "1", 0, kOpened, "sol = 1 | S (1 ; 0)", 6},
    {"a line", "0", "2", "-4", 0, kOpened, "sol = 2", 6},
    {"the finest zoom, where graduations would repeat", "1", "-3", "2", 400, kOpened, "", 2},
    {"a plot smaller than one label", "1", "-3", "2", 0, {30, 12, 11}, "", 0},
};

class Labels : public WithComma<::testing::TestWithParam<LabelCase>> {};

// How the layout's rules are checked, whatever the case.
struct Drawn {
    std::string text;
    curve::Box box;
};

TEST_P(Labels, StayWholeInViewAndClearOfEachOther) {
    const LabelCase& row = GetParam();
    const curve::Function f = Solved(row.a, row.b, row.c);
    curve::View view = curve::Frame(f);
    for (int i = 0; i < row.zoomIns; ++i) view = curve::Zoom(view, 0.8L, 0, 0);
    const curve::Transform t(view, row.plot.width, row.plot.height);
    QFont font;
    font.setPixelSize(row.plot.pixelSize);
    const QFontMetricsF fm(font);
    const auto width = [&fm](const std::string& text) {
        return fm.horizontalAdvance(QString::fromLatin1(text.c_str()));
    };
    const auto lines = curve::Trace(f, t);
    const curve::Layout layout = curve::LayOut(f, t, fm.height(), width, lines);
    const curve::Box plot{0, 0, row.plot.width, row.plot.height};

    // Marks: exactly the points in view.
    std::vector<curve::PixelPoint> inView;
    const auto keep = [&](Extended x, Extended y) {
        const curve::PixelPoint p{t.X(x), t.Y(y)};
        if (p.x >= 0 && p.x <= row.plot.width && p.y >= 0 && p.y <= row.plot.height)
            inView.push_back(p);
    };
    for (const curve::Point& root : f.roots) keep(root.x, 0);
    if (f.hasVertex) keep(f.vertex.x, f.vertex.y);
    ASSERT_EQ(layout.marks.size(), inView.size());
    std::string labels;
    std::vector<Drawn> drawn;
    for (std::size_t i = 0; i < inView.size(); ++i) {
        EXPECT_EQ(layout.marks[i].at.x, inView[i].x);
        EXPECT_EQ(layout.marks[i].at.y, inView[i].y);
        if (const auto& label = layout.marks[i].label) {
            labels += (labels.empty() ? "" : " | ") + label->text;
            drawn.push_back({label->text, label->box});
        }
    }
    EXPECT_EQ(labels, row.labels);
    for (const curve::Label& label : layout.graduations) {
        drawn.push_back({label.text, label.box});
        for (const auto& line : lines)
            for (const curve::PixelPoint& p : line)
                EXPECT_FALSE(p.x > label.box.left && p.x < label.box.right() &&
                             p.y > label.box.top && p.y < label.box.bottom())
                    << "the curve runs through " << label.text;
    }

    std::vector<std::string> xTexts;
    for (const curve::Tick& tick : layout.xTicks)
        if (!tick.label.empty()) xTexts.push_back(tick.label);
    for (std::size_t i = 1; i < xTexts.size(); ++i)
        EXPECT_NE(xTexts[i], xTexts[i - 1]) << "graduations that repeat";
    for (std::size_t i = 1; i < layout.yTicks.size(); ++i)
        if (!layout.yTicks[i].label.empty()) {
            EXPECT_NE(layout.yTicks[i].label, layout.yTicks[i - 1].label);
        }

    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const curve::Box& box = drawn[i].box;
        EXPECT_TRUE(box.Within(plot)) << drawn[i].text << " is cut at the edge";
        EXPECT_GE(box.width, width(drawn[i].text)) << drawn[i].text << " is cut";
        EXPECT_GE(box.height, fm.height()) << drawn[i].text << " is cut";
        for (std::size_t j = i + 1; j < drawn.size(); ++j)
            EXPECT_FALSE(box.Intersects(drawn[j].box))
                << drawn[i].text << " overlaps " << drawn[j].text;
        for (const curve::Mark& mark : layout.marks)
            EXPECT_FALSE(box.Intersects({mark.at.x - 4.5, mark.at.y - 4.5, 9, 9}))
                << drawn[i].text << " covers a mark";
        if (layout.symmetryColumn) {
            EXPECT_FALSE(box.Intersects({*layout.symmetryColumn - 0.5, 0, 1, row.plot.height}))
                << "the axis of symmetry crosses " << drawn[i].text;
        }
    }
    EXPECT_GE(layout.graduations.size(), row.graduations) << "the axes keep labels of their own";
}

INSTANTIATE_TEST_SUITE_P(Cases, Labels, ::testing::ValuesIn(kLabels),
                         [](const auto& info) { return Name(info.param.why); });

TEST_F(Graduations, AStepThatWouldRepeatLabelsMovesUp) {
    // 15 significant digits tell 1 and 1 + 1E-14 apart, not 1 + 1E-16.
    const std::vector<curve::Tick> ticks = curve::Graduate(1, 1 + 5E-14L, 600, 1E-16L, nullptr, 0);
    ASSERT_GE(ticks.size(), 2u);
    for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_NE(ticks[i].label, ticks[i - 1].label);
    EXPECT_GT(ticks[1].value - ticks[0].value, 0.99E-14L);
}

TEST_F(Graduations, ShortLabelsKeepThePointsName) {
    EXPECT_EQ(curve::ShortLabel("sol1 = 1"), "sol1");
    EXPECT_EQ(curve::ShortLabel("S (1,5 ; -0,25)"), "S");
    EXPECT_EQ(curve::ShortLabel("S"), "");
}

}  // namespace
