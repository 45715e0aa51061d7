#include "app/curve_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "solver/extended_math.h"
#include "solver/processor.h"
#include "solver/vertex.h"

namespace curve {
namespace {

using solver::FormatNumber;

// Plain extended arithmetic whose overflows and invalid results stay here:
// the processor's condition flags are put back as they were, so the solve
// command's checks never see a condition raised by the drawing.
using QuietArithmetic = solver::processor::KeptConditions;

// Values reach the whole extended range; a sum or difference beyond it is
// clipped to the largest finite value, which is then far out of view.
constexpr Extended kBig = std::numeric_limits<Extended>::max();
// The smallest half-extent of a view: 512 subnormal steps, about as many
// distinct values as a view has pixels.
const Extended kTiny = std::numeric_limits<Extended>::denorm_min() * 512;
// A view narrower than this relative to its centre has fewer distinct values
// than pixels.
const Extended kResolvable = 1E-15L;

Extended Clip(Extended x) {
    if (solver::isnan(x)) return 0;
    return std::clamp(x, -kBig, kBig);
}

// (x - from) / scale, also where the difference is beyond the range.
Extended Offset(Extended x, Extended from, Extended scale) {
    const Extended difference = x - from;
    if (solver::isfinite(difference)) return difference / scale;
    return x / scale - from / scale;
}

Extended HalfExtent(Extended half, Extended centre) {
    if (!(half > 0)) half = 1;  // also NaN
    const Extended floor = std::max(kTiny, solver::fabs(centre) * kResolvable);
    return std::clamp(half, floor, kBig);
}

// " + 3·x", " - 3·x", "1·x²": a term of the heading.
std::string Term(Extended coefficient, const char* power, bool first) {
    std::string text;
    if (first) {
        text = FormatNumber(coefficient);
    } else {
        text = solver::signbit(coefficient) ? " - " : " + ";
        text += FormatNumber(solver::fabs(coefficient));
    }
    if (*power) text += std::string("\xB7") + power;  // "·x", "·x²"
    return text;
}

std::string Coordinates(Extended x, Extended y) {
    return "S (" + FormatNumber(x) + " ; " + FormatNumber(y) + ")";
}

// Roots in ascending order, as a French enumeration: "1 et en 2".
std::string RootList(const std::vector<Point>& roots) {
    std::string text;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (i) text += " et en ";
        text += FormatNumber(roots[i].x);
    }
    return text;
}

// The interval [lo, hi] (relative to the anchor) with a margin on each side.
void WithMargin(Extended& lo, Extended& hi, Extended fraction) {
    const Extended half = hi / 2 - lo / 2;
    lo = Clip(lo - 2 * fraction * half);
    hi = Clip(hi + 2 * fraction * half);
}

// Ordinates relative to q of f over [lo, hi] relative to the anchor.
void OrdinateRange(const Function& f, Extended lo, Extended hi, Extended& ylo, Extended& yhi) {
    auto value = [&f](Extended s) { return Clip(f.a2 * s * s + f.a1 * s); };
    ylo = std::min(value(lo), value(hi));
    yhi = std::max(value(lo), value(hi));
    if (lo <= 0 && hi >= 0) {
        ylo = std::min<Extended>(ylo, 0);
        yhi = std::max<Extended>(yhi, 0);
    }
}

}  // namespace

Function FunctionOf(const solver::SolveValues& v) {
    QuietArithmetic quiet;
    Function f;
    f.a = v.a;
    f.b = v.b;
    f.c = v.c;
    f.delta = v.delta;
    if (v.a != 0) {
        f.shape = Shape::Parabola;
        // One rounding each: -b / 2a, and the ordinate from the exact
        // discriminant, as the roots are certified.
        const Extended twoA = v.a * 2;
        f.p = Clip(solver::isfinite(twoA) ? -v.b / twoA : -(v.b / 2) / v.a);
        f.q = Clip(solver::VertexOrdinate(v.a, v.b, v.c));
        f.a2 = v.a;
        f.hasVertex = true;
        f.vertex = {f.p, f.q, Coordinates(f.p, f.q)};
        if (v.delta > 0) {
            Point first{v.sol1, 0, "sol1 = " + FormatNumber(v.sol1)};
            Point second{v.sol2, 0, "sol2 = " + FormatNumber(v.sol2)};
            if (second.x < first.x) std::swap(first, second);
            f.roots = {first, second};
        } else if (v.delta == 0) {
            f.roots = {{v.sol, 0, "sol = " + FormatNumber(v.sol)}};
        }
    } else if (v.b != 0) {
        f.shape = Shape::Line;
        const Extended root = -v.c / v.b;
        f.p = Clip(root);
        f.a1 = v.b;
        if (solver::isfinite(root)) f.roots = {{root, 0, "sol = " + FormatNumber(root)}};
    } else {
        f.shape = v.c != 0 ? Shape::Horizontal : Shape::XAxis;
        f.q = v.c;
    }
    return f;
}

std::string Heading(const Function& f) {
    std::string text = "f(x) = ";
    bool first = true;
    if (f.a != 0) {
        text += Term(f.a, "x\xB2", first);
        first = false;
    }
    if (f.b != 0) {
        text += Term(f.b, "x", first);
        first = false;
    }
    if (f.c != 0 || first) text += Term(f.c, "", first);
    return text;
}

std::string Description(const Function& f) {
    const std::string ordinate = FormatNumber(f.c);
    switch (f.shape) {
        case Shape::Parabola: {
            std::string text = f.a > 0 ? "Parabole tourn\xE9"
                                         "e vers le haut, sommet "
                                       : "Parabole tourn\xE9"
                                         "e vers le bas, sommet ";
            text += f.vertex.label + ", ";
            if (f.roots.size() == 2)
                text += "coupe l'axe des abscisses en " + RootList(f.roots) + ", et l'axe";
            else if (f.roots.size() == 1)
                text += "touche l'axe des abscisses en " + RootList(f.roots) + ", et coupe l'axe";
            else
                text += std::string(f.a > 0 ? "reste au-dessus" : "reste au-dessous") +
                        " de l'axe des abscisses, et coupe l'axe";
            return text +
                   " des ordonn\xE9"
                   "es en " +
                   ordinate + ".";
        }
        case Shape::Line: {
            std::string text = f.b > 0 ? "Droite croissante, "
                                       : "Droite d\xE9"
                                         "croissante, ";
            if (!f.roots.empty())
                text += "coupe l'axe des abscisses en " + RootList(f.roots) + ", et l'axe";
            else
                text += "coupe l'axe";
            return text +
                   " des ordonn\xE9"
                   "es en " +
                   ordinate + ".";
        }
        case Shape::Horizontal:
            return "Droite horizontale, coupe l'axe des ordonn\xE9"
                   "es en " +
                   ordinate + " et jamais l'axe des abscisses.";
        case Shape::XAxis:
            break;
    }
    return "Droite confondue avec l'axe des abscisses : tout r\xE9"
           "el est solution.";
}

View Frame(const Function& f) {
    QuietArithmetic quiet;
    // Abscissas of interest relative to the anchor p.
    Extended lo = 0, hi = 0;
    for (const Point& root : f.roots) {
        lo = std::min(lo, Clip(root.x - f.p));
        hi = std::max(hi, Clip(root.x - f.p));
    }
    if (f.shape == Shape::Parabola && f.delta < 0) {
        // Where the curve is twice as far from the axis as the vertex.
        const Extended reach = Clip(solver::sqrt(-f.delta) / 2 / solver::fabs(f.a));
        lo = -reach;
        hi = reach;
    }
    if (!(hi > lo)) {
        // A double root or a line's root: both sides of it, as far as the
        // origin, or one unit.
        const Extended half = f.p != 0 ? solver::fabs(f.p) : 1;
        lo = -half;
        hi = half;
    }
    // The origin's abscissa, when it is not far from the rest.
    const Extended origin = -f.p;
    if (solver::fabs(origin) <= 4 * (hi - lo)) {
        lo = std::min(lo, origin);
        hi = std::max(hi, origin);
    }
    WithMargin(lo, hi, 0.12L);

    Extended ylo = 0, yhi = 0;
    OrdinateRange(f, lo, hi, ylo, yhi);
    // The abscissa axis, relative to q.
    ylo = std::min(ylo, Clip(-f.q));
    yhi = std::max(yhi, Clip(-f.q));
    if (!(yhi > ylo)) {
        const Extended half = f.q != 0 ? solver::fabs(f.q) : 1;
        ylo = -half;
        yhi = half;
    }
    WithMargin(ylo, yhi, 0.1L);

    View view;
    view.x0 = Clip(f.p + (lo / 2 + hi / 2));
    view.hw = HalfExtent(hi / 2 - lo / 2, view.x0);
    view.y0 = Clip(f.q + (ylo / 2 + yhi / 2));
    view.hh = HalfExtent(yhi / 2 - ylo / 2, view.y0);
    return view;
}

View Zoom(const View& view, Extended factor, Extended u, Extended v) {
    QuietArithmetic quiet;
    View zoomed = view;
    zoomed.hw = HalfExtent(view.hw * factor, view.x0);
    zoomed.hh = HalfExtent(view.hh * factor, view.y0);
    // The point under (u ; v) stays put: x0 + u·hw = x0' + u·hw'.
    zoomed.x0 = Clip(view.x0 + u * (view.hw - zoomed.hw));
    zoomed.y0 = Clip(view.y0 + v * (view.hh - zoomed.hh));
    zoomed.hw = HalfExtent(zoomed.hw, zoomed.x0);
    zoomed.hh = HalfExtent(zoomed.hh, zoomed.y0);
    return zoomed;
}

View Pan(const View& view, Extended du, Extended dv) {
    QuietArithmetic quiet;
    View moved = view;
    moved.x0 = Clip(view.x0 + du * view.hw);
    moved.y0 = Clip(view.y0 + dv * view.hh);
    moved.hw = HalfExtent(view.hw, moved.x0);
    moved.hh = HalfExtent(view.hh, moved.y0);
    return moved;
}

namespace {
const Extended kPixelLimit = 1E7L;
double ClampPixel(Extended p) {
    if (solver::isnan(p)) return 0;
    return static_cast<double>(std::clamp(p, -kPixelLimit, kPixelLimit));
}
}  // namespace

double Transform::X(Extended x) const {
    QuietArithmetic quiet;
    return ClampPixel(width_ / 2 * (1 + Offset(x, view_.x0, view_.hw)));
}

double Transform::Y(Extended y) const {
    QuietArithmetic quiet;
    return ClampPixel(height_ / 2 * (1 - Offset(y, view_.y0, view_.hh)));
}

Extended Transform::XAt(double px) const {
    QuietArithmetic quiet;
    return Clip(view_.x0 + (Extended(px) / (width_ / 2) - 1) * view_.hw);
}

Extended Transform::YAt(double py) const {
    QuietArithmetic quiet;
    return Clip(view_.y0 + (1 - Extended(py) / (height_ / 2)) * view_.hh);
}

namespace {

// Cuts the segment (x1, y1)-(x2, y2) to the band lo <= y <= hi; false when
// nothing of it is inside. The segments are one sample wide, so the chord
// is within a fraction of a pixel of the curve.
bool ClipSegment(Extended x1, Extended& y1, Extended x2, Extended& y2, Extended lo, Extended hi,
                 Extended& cx1, Extended& cx2) {
    cx1 = x1;
    cx2 = x2;
    if (solver::isnan(y1) || solver::isnan(y2)) return false;
    if ((y1 < lo && y2 < lo) || (y1 > hi && y2 > hi)) return false;
    auto cut = [&](Extended& xa, Extended& ya, Extended xb, Extended yb) {
        const Extended bound = ya < lo ? lo : hi;
        if (solver::isinf(ya)) {
            xa = xb;  // the curve leaves the band within this sample
        } else {
            xa = xa + (xb - xa) * ((bound - ya) / (yb - ya));
        }
        ya = bound;
    };
    if (y1 < lo || y1 > hi) cut(cx1, y1, x2, y2);
    if (y2 < lo || y2 > hi) cut(cx2, y2, cx1, y1);
    return true;
}

// Leaves out the points that lie within `tolerance` pixels of the chord
// between their kept neighbours: a gentle curve needs a few hundred points,
// not one a pixel, and each point costs the painter a join.
void Simplify(std::vector<PixelPoint>& line, double tolerance) {
    if (line.size() < 3 || !(tolerance > 0)) return;
    auto within = [&](std::size_t from, std::size_t to) {
        const double dx = line[to].x - line[from].x, dy = line[to].y - line[from].y;
        const double length = std::hypot(dx, dy);
        for (std::size_t i = from + 1; i < to; ++i) {
            const double ex = line[i].x - line[from].x, ey = line[i].y - line[from].y;
            const double off =
                length > 0 ? std::fabs(ex * dy - ey * dx) / length : std::hypot(ex, ey);
            if (off > tolerance) return false;
        }
        return true;
    };
    std::vector<PixelPoint> kept{line.front()};
    std::size_t from = 0;
    for (std::size_t to = 2; to < line.size(); ++to) {
        // Segments stay short enough that the check stays cheap.
        if (to - from > 64 || !within(from, to)) {
            from = to - 1;
            kept.push_back(line[from]);
        }
    }
    kept.push_back(line.back());
    line = std::move(kept);
}

}  // namespace

std::vector<std::vector<PixelPoint>> Trace(const Function& f, const Transform& t, double step,
                                           double tolerance) {
    QuietArithmetic quiet;
    const View& v = t.view();
    const Extended w = t.width(), h = t.height();
    // In view units, u in [-1, 1]: through the two roots it marks,
    //   y(u) = c2·(d1 + u)·(d2 + u) - y0/hh   with di = (x0 - xi)/w,
    // so that it crosses the axis exactly at their markers; otherwise
    //   y(u) = c2·(d + u)² + c1·(d + u) + c0   around the anchor.
    const bool throughRoots = f.shape == Shape::Parabola && f.roots.size() == 2;
    const Extended d = Offset(v.x0, f.p, v.hw);
    const Extended d1 = throughRoots ? Offset(v.x0, f.roots[0].x, v.hw) : 0;
    const Extended d2 = throughRoots ? Offset(v.x0, f.roots[1].x, v.hw) : 0;
    const Extended c2 = f.a2 * v.hw * (v.hw / v.hh);
    const Extended c1 = f.a1 * (v.hw / v.hh);
    const Extended c0 = throughRoots ? -v.y0 / v.hh : Offset(f.q, v.y0, v.hh);
    auto pixelY = [&](Extended px) {
        const Extended u = px / (w / 2) - 1;
        Extended y = c0;
        if (throughRoots) {
            y += c2 * (d1 + u) * (d2 + u);
        } else {
            const Extended s = d + u;
            if (c2 != 0) y += c2 * s * s;
            if (c1 != 0) y += c1 * s;
        }
        return h / 2 * (1 - y);
    };

    std::vector<std::vector<PixelPoint>> lines;
    std::vector<PixelPoint> current;
    const Extended lo = -h, hi = 2 * h;
    const int samples = std::max(1, static_cast<int>(std::ceil(t.width() / step)));
    Extended prevX = 0, prevY = pixelY(0);
    for (int i = 1; i <= samples; ++i) {
        const Extended x = std::min<Extended>(i * Extended(step), w);
        const Extended y = pixelY(x);
        Extended y1 = prevY, y2 = y, x1 = 0, x2 = 0;
        if (ClipSegment(prevX, y1, x, y2, lo, hi, x1, x2)) {
            if (current.empty() || x1 != prevX || y1 != prevY) {
                if (!current.empty()) lines.push_back(std::move(current));
                current = {{ClampPixel(x1), ClampPixel(y1)}};
            }
            current.push_back({ClampPixel(x2), ClampPixel(y2)});
            if (x2 != x || y2 != y) lines.push_back(std::move(current)), current.clear();
        } else if (!current.empty()) {
            lines.push_back(std::move(current));
            current.clear();
        }
        prevX = x;
        prevY = y;
    }
    if (!current.empty()) lines.push_back(std::move(current));
    for (auto& line : lines) Simplify(line, tolerance);
    return lines;
}

Extended StepFor(Extended span, double pixels, double minSpacing) {
    QuietArithmetic quiet;
    if (!(span > 0) || !(pixels > 0)) return 1;
    const Extended raw = std::max(span * Extended(minSpacing) / Extended(pixels), kTiny);
    const Extended decade = solver::pow(10.0L, solver::floor(solver::log10(raw)));
    for (const Extended m : {1.0L, 2.0L, 5.0L})
        if (m * decade >= raw * (1 - 1E-12L)) return m * decade;
    return 10 * decade;
}

Extended StepAbove(Extended step) {
    QuietArithmetic quiet;
    const Extended decade = solver::pow(10.0L, solver::floor(solver::log10(step) + 1E-12L));
    const Extended leading = solver::round(step / decade);
    return leading < 1.5L ? 2 * decade : leading < 3.5L ? 5 * decade : 10 * decade;
}

std::vector<Tick> Ticks(Extended lo, Extended hi, Extended step) {
    QuietArithmetic quiet;
    std::vector<Tick> ticks;
    if (!(step > 0) || !(hi >= lo)) return ticks;
    const Extended first = solver::ceil(lo / step), last = solver::floor(hi / step);
    if (!(last - first < 1000)) return ticks;
    for (Extended k = first; k <= last; ++k) {
        const Extended value = k == 0 ? 0 : k * step;  // never "-0"
        ticks.push_back({value, FormatNumber(value)});
    }
    return ticks;
}

Extended RoundToResolution(Extended value, Extended resolution) {
    QuietArithmetic quiet;
    if (!(resolution > 0) || !solver::isfinite(value)) return value;
    const Extended quantum = solver::pow(10.0L, solver::floor(solver::log10(resolution)));
    const Extended units = value / quantum;
    if (!(solver::fabs(units) < 1E18L)) return value;
    const Extended rounded = solver::round(units) * quantum;
    return rounded == 0 ? 0 : rounded;
}

}  // namespace curve
