// The arithmetic of the curve window, without any widget: which function the
// last solve describes, the texts that name it, the view that frames it, the
// graduations of its axes and the polyline that draws it.
//
// Every coordinate is computed in extended precision relative to an anchor
// of the function (the vertex of a parabola, the root of a line) and to the
// view, so coefficients anywhere in the extended range, from the subnormals
// to 1,18973149535723E4932, draw as accurately as coefficients near 1: with
// the view centred on x0 with half-width w, a point x is at u = (x - x0)/w
// in [-1, 1], and a parabola's ordinate there is
//   a·w²·(d1 + u)·(d2 + u) - y0   with di = (x0 - xi)/w
// through its two marked roots x1 and x2, so that it crosses the axis at
// their markers, or else
//   a·w²·(d + u)² + (k - y0)   with d = (x0 - h)/w
// around its vertex (h ; k): only the positions of the axes depend on the
// magnitudes. A value beyond the extended range is clipped to the largest
// finite one, never reported: nothing here fails, and the processor's
// pending conditions are the same after each call as before it.
#pragma once

#include <string>
#include <vector>

#include "solver/number_text.h"
#include "solver/solve_command.h"

namespace curve {

using solver::Extended;

enum class Shape {
    Parabola,    // a != 0
    Line,        // a = 0, b != 0: a slanted line with one root
    Horizontal,  // a = 0, b = 0, c != 0: no root
    XAxis,       // a = b = c = 0: every real is a root
};

struct Point {
    Extended x = 0, y = 0;
    std::string label;  // Windows-1252, e.g. "sol1 = 1" or "S (1,5 ; -0,25)"
};

// f(x) = a2·(x - p)² + a1·(x - p) + q around the anchor p.
struct Function {
    Shape shape = Shape::XAxis;
    Extended a = 0, b = 0, c = 0, delta = 0;  // the stored values
    Extended p = 0, q = 0, a2 = 0, a1 = 0;
    std::vector<Point> roots;  // the marked roots, in ascending order
    bool hasVertex = false;
    Point vertex;  // S (h ; k) for a parabola
};

// The function of the stored values. The roots are the stored ones
// (sol1 and sol2 when Δ > 0, sol when Δ = 0); for a line, -c/b. The
// vertex is (-b/2a ; (4ac - b²)/4a), its ordinate from the exact
// discriminant (solver/vertex.h), as the roots are certified.
//   1, -3, 2 -> parabola, roots "sol1 = 1" and "sol2 = 2", vertex "S (1,5 ; -0,25)"
//   0, 2, 4  -> line through (-2 ; 0), root "sol = -2"
Function FunctionOf(const solver::SolveValues& values);

// "f(x) = " and the polynomial, zero terms left out:
//   1, -3, 2 -> "f(x) = 1·x² - 3·x + 2"    0, 2, -4 -> "f(x) = 2·x - 4"
//   -1, 0, 4 -> "f(x) = -1·x² + 4"         0, 0, 0 -> "f(x) = 0"
std::string Heading(const Function& f);

// A French sentence for screen readers:
//   1, -3, 2 -> "Parabole tournée vers le haut, sommet S (1,5 ; -0,25), coupe
//               l'axe des abscisses en 1 et en 2, et l'axe des ordonnées en 2."
std::string Description(const Function& f);

// A view: centred on (x0 ; y0), extending hw to each side and hh up and down.
struct View {
    Extended x0 = 0, hw = 1, y0 = 0, hh = 1;
    bool operator==(const View&) const = default;
};

// The framed view: the vertex, the real roots and the point (0 ; c) when it
// is not far from them, with a margin; for a parabola with no real root,
// enough of the curve (out to where it is twice as far from the axis as the
// vertex) and the axis itself.
View Frame(const Function& f);

// The view zoomed by `factor` (< 1 magnifies) around the point at (u ; v) in
// view units ([-1, 1] each way, v upwards); the point stays where it is.
// The half-extents stay within what the extended format can resolve.
View Zoom(const View& view, Extended factor, Extended u, Extended v);
// The view moved by (du ; dv) view units.
View Pan(const View& view, Extended du, Extended dv);

// The mapping between a view and a rectangle of pixels (y downwards).
// Pixel values are clamped to ±1E7 so that they always fit a double.
class Transform {
public:
    Transform(const View& view, double width, double height)
        : view_(view), width_(width), height_(height) {}
    double X(Extended x) const;
    double Y(Extended y) const;
    Extended XAt(double px) const;
    Extended YAt(double py) const;
    const View& view() const { return view_; }
    double width() const { return width_; }
    double height() const { return height_; }

private:
    View view_;
    double width_, height_;
};

// The curve as polylines of pixel points, sampled every `step` pixels,
// clipped to a band one height above and below the rectangle, and thinned
// to the points that matter: no sample is more than `tolerance` pixels off
// the polyline.
struct PixelPoint {
    double x, y;
};
std::vector<std::vector<PixelPoint>> Trace(const Function& f, const Transform& transform,
                                           double step = 1.0, double tolerance = 0.05);

// Graduations on a 1–2–5 progression.
//   StepFor(10, 500, 50) -> 1     StepFor(10, 500, 120) -> 5    StepFor(3E4000, 600, 100) -> 5E3999
Extended StepFor(Extended span, double pixels, double minSpacing);
// The next step of the progression: 1 -> 2 -> 5 -> 10.
Extended StepAbove(Extended step);

struct Tick {
    Extended value;
    std::string label;  // FormatNumber of the value: "0,5", "-1E-10", "2,5E4000"
};
// The multiples of step in [lo, hi]; at most 1000 of them.
std::vector<Tick> Ticks(Extended lo, Extended hi, Extended step);

// The value rounded to the decimal resolution of one pixel, for the
// pointer's coordinates: 1.23456 at a resolution of 0.004 -> 1.235.
Extended RoundToResolution(Extended value, Extended resolution);

}  // namespace curve
