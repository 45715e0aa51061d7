#include "app/curve_labels.h"

#include <algorithm>
#include <array>
#include <utility>

namespace curve {
namespace {

// Graduations at least this far apart, in pixels, before their labels count.
constexpr double kTickSpacing = 80;
constexpr double kTickLabelGap = 16;
// How many times the step may go up the progression to tell labels apart.
constexpr int kStepTries = 8;

bool InView(const PixelPoint& p, const Transform& t) {
    return p.x >= 0 && p.x <= t.width() && p.y >= 0 && p.y <= t.height();
}

Box Around(const PixelPoint& p, double radius) {
    return {p.x - radius, p.y - radius, 2 * radius, 2 * radius};
}

using Polylines = std::vector<std::vector<PixelPoint>>;

// Whether the segment from p to q passes through the box (Liang-Barsky).
bool Crosses(const PixelPoint& p, const PixelPoint& q, const Box& box) {
    double enter = 0, leave = 1;
    const double dx = q.x - p.x, dy = q.y - p.y;
    const double along[] = {-dx, dx, -dy, dy};
    const double room[] = {p.x - box.left, box.right() - p.x, p.y - box.top, box.bottom() - p.y};
    for (int i = 0; i < 4; ++i) {
        if (along[i] == 0) {
            if (room[i] < 0) return false;
            continue;
        }
        const double r = room[i] / along[i];
        if (along[i] < 0)
            enter = std::max(enter, r);
        else
            leave = std::min(leave, r);
        if (enter > leave) return false;
    }
    return true;
}

bool CurveCrosses(const Polylines& curve, const Box& box) {
    for (const auto& line : curve)
        for (std::size_t i = 1; i < line.size(); ++i)
            if (Crosses(line[i - 1], line[i], box)) return true;
    return false;
}

// What a new label must stay clear of, and the labels placed so far.
class Room {
public:
    Room(const Box& bounds, const Polylines& curve) : bounds_(bounds), curve_(curve) {}
    void Take(const Box& box) { taken_.push_back(box); }
    // Within the plot, clear of what is taken and, unless `overCurve`, of
    // the curve.
    bool Free(const Box& box, bool overCurve = false) const {
        if (!box.Within(bounds_)) return false;
        if (std::any_of(taken_.begin(), taken_.end(),
                        [&](const Box& other) { return other.Intersects(box); }))
            return false;
        return overCurve || !CurveCrosses(curve_, box);
    }
    const Box& bounds() const { return bounds_; }

private:
    Box bounds_;
    const Polylines& curve_;
    std::vector<Box> taken_;
};

// The box of a mark's label on side (dx, dy) of the mark, each in {-1, 0, 1}
// (dy = 1 below), slid along the edge it would cross; nullopt when the
// label is larger than the plot.
std::optional<Box> SideBox(const PixelPoint& at, double w, double h, int dx, int dy,
                           const Box& bounds) {
    if (w > bounds.width || h > bounds.height) return std::nullopt;
    Box box{at.x - w / 2, at.y - h / 2, w, h};
    if (dx < 0) box.left = at.x - kLabelGap - w;
    if (dx > 0) box.left = at.x + kLabelGap;
    if (dy < 0) box.top = at.y - kLabelGap - h;
    if (dy > 0) box.top = at.y + kLabelGap;
    box.left = std::clamp(box.left, bounds.left, bounds.right() - w);
    box.top = std::clamp(box.top, bounds.top, bounds.bottom() - h);
    return box;
}

// The sides of a mark to try, the preferred one first, then the other side
// of it on the same level, then the other level, then level with the mark.
std::vector<std::pair<int, int>> Sides(int dx, int dy) {
    const std::array<int, 3> across = dx == 0 ? std::array{0, 1, -1} : std::array{dx, -dx, 0};
    const std::array<int, 3> levels = dy == 0 ? std::array{0, 1, -1} : std::array{dy, -dy, 0};
    std::vector<std::pair<int, int>> sides;
    for (int level : levels)
        for (int side : across)
            if (side != 0 || level != 0) sides.emplace_back(side, level);
    return sides;
}

// A mark's label on the first free side, whole or as the point's name.
std::optional<Label> PlaceMarkLabel(const PixelPoint& at, const std::string& text, int dx, int dy,
                                    double textHeight, const TextWidth& width, const Room& room) {
    // Whole and clear of the curve, then whole over it (on its shaded box),
    // then shortened.
    for (const std::string& shown : {text, ShortLabel(text)}) {
        if (shown.empty()) continue;
        const double w = width(shown) + 2 * kLabelPadding, h = textHeight + 2;
        for (const bool overCurve : {false, true})
            for (const auto& [side, level] : Sides(dx, dy))
                if (const auto box = SideBox(at, w, h, side, level, room.bounds());
                    box && room.Free(*box, overCurve))
                    return Label{shown, *box};
    }
    return std::nullopt;
}

void AddGraduation(Layout& layout, Room& room, const std::string& text, const Box& box) {
    if (text.empty() || !room.Free(box)) return;
    room.Take(box);
    layout.graduations.push_back({text, box});
}

}  // namespace

bool Box::Intersects(const Box& other) const {
    return left < other.right() && other.left < right() && top < other.bottom() &&
           other.top < bottom();
}

bool Box::Within(const Box& area) const {
    return left >= area.left && top >= area.top && right() <= area.right() &&
           bottom() <= area.bottom();
}

std::string ShortLabel(const std::string& label) {
    for (const char* separator : {" = ", " ("})
        if (const auto at = label.find(separator); at != std::string::npos)
            return label.substr(0, at);
    return {};
}

std::vector<Tick> Graduate(Extended lo, Extended hi, double pixels, Extended step,
                           const TextWidth& width, double gap) {
    std::vector<Tick> ticks;
    for (int tries = 0; tries < kStepTries; ++tries) {
        ticks = Ticks(lo, hi, step);
        bool distinct = true, room = true;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            if (i && ticks[i].label == ticks[i - 1].label) distinct = false;
            if (width &&
                width(ticks[i].label) + gap > static_cast<double>(step / (hi - lo)) * pixels)
                room = false;
        }
        if (distinct && room) return ticks;
        step = StepAbove(step);
    }
    // Labels still alike say nothing about where their ticks are.
    std::vector<bool> repeated(ticks.size(), false);
    for (std::size_t i = 1; i < ticks.size(); ++i)
        if (ticks[i].label == ticks[i - 1].label) repeated[i] = repeated[i - 1] = true;
    for (std::size_t i = 0; i < ticks.size(); ++i)
        if (repeated[i]) ticks[i].label.clear();
    return ticks;
}

Layout LayOut(const Function& f, const Transform& t, double textHeight, const TextWidth& width,
              const Polylines& curve) {
    Layout layout;
    const View& view = t.view();
    const double w = t.width(), h = t.height();
    if (!(w > 0) || !(h > 0)) return layout;

    layout.xTicks = Graduate(t.XAt(0), t.XAt(w), w, StepFor(2 * view.hw, w, kTickSpacing), width,
                             kTickLabelGap);
    layout.yTicks = Graduate(t.YAt(h), t.YAt(0), h,
                             StepFor(2 * view.hh, h, std::max(40.0, textHeight * 2.5)), nullptr, 0);

    const double row = t.Y(0), column = t.X(0);
    if (row >= 0 && row <= h) layout.axisRow = row;
    if (column >= 0 && column <= w) layout.axisColumn = column;
    Room room(Box{0, 0, w, h}, curve);

    // The marks in view, each with its dot; the axis of symmetry.
    const bool doubleRoot = f.hasVertex && f.roots.size() == 1;
    std::vector<std::pair<std::size_t, std::pair<int, int>>> wanted;  // root index, side
    for (std::size_t i = 0; i < f.roots.size(); ++i) {
        const PixelPoint at{t.X(f.roots[i].x), t.Y(0)};
        if (!InView(at, t)) continue;
        // Roots are labelled above the axis (its graduations are below it),
        // on the side the curve leaves free: towards the vertex when the
        // parabola turns up, away from it when it turns down; a line's label
        // on the side it does not rise to; a double root's below the bend,
        // the vertex's label on the other side.
        int side = -1, level = -1;
        if (f.roots.size() == 2) side = (i == 0) == (f.a > 0) ? 1 : -1;
        if (f.shape == Shape::Line) side = f.b > 0 ? -1 : 1;
        if (doubleRoot) level = f.a > 0 ? 1 : -1;
        layout.marks.push_back({at, false, std::nullopt});
        wanted.push_back({i, {side, level}});
    }
    if (f.hasVertex) {
        const PixelPoint at{t.X(f.vertex.x), t.Y(f.vertex.y)};
        if (InView(at, t)) layout.marks.push_back({at, true, std::nullopt});
        const double x = t.X(f.vertex.x);
        if (x >= 0 && x <= w) {
            layout.symmetryColumn = x;
            room.Take(Box{x - 1.5, 0, 3, h});
        }
    }
    for (const Mark& mark : layout.marks) room.Take(Around(mark.at, kMarkRadius));
    // A double root's two labels flank its mark: no graduation between them.
    if (doubleRoot && !layout.marks.empty())
        room.Take(Box{layout.marks.front().at.x - kLabelGap, layout.marks.front().at.y,
                      2 * kLabelGap, textHeight * 2});

    // The marks' labels first: graduations give way to them.
    for (std::size_t m = 0; m < layout.marks.size(); ++m) {
        Mark& mark = layout.marks[m];
        const bool root = m < wanted.size();
        const std::string& text = root ? f.roots[wanted[m].first].label : f.vertex.label;
        const auto [side, level] =
            root ? wanted[m].second : std::pair{1, f.a > 0 ? 1 : -1};  // beyond the bend
        mark.label = PlaceMarkLabel(mark.at, text, side, level, textHeight, width, room);
        if (mark.label) room.Take(mark.label->box);
    }

    // The origin, labelled once, below left of it.
    if (layout.axisRow && layout.axisColumn) {
        const double zero = width("0");
        AddGraduation(layout, room, "0", Box{column - 4 - zero, row + 5, zero, textHeight});
    }
    // The abscissas below the axis, or along the bottom edge when the axis
    // is out of view or too low for them.
    const double labelRow = std::min(layout.axisRow ? row : h, h - kEdgeMargin - 5 - textHeight);
    if (labelRow >= 0)
        for (const Tick& tick : layout.xTicks) {
            if (tick.value == 0 && layout.axisColumn) continue;
            const double tw = width(tick.label);
            AddGraduation(layout, room, tick.label,
                          Box{t.X(tick.value) - tw / 2, labelRow + 5, tw, textHeight});
        }
    // The ordinates left of the axis, or right of it where there is no room
    // on the left, along the left edge when the axis is out of view.
    const double labelColumn = layout.axisColumn ? column : 0;
    for (const Tick& tick : layout.yTicks) {
        if (tick.value == 0 && layout.axisRow) continue;
        const double tw = width(tick.label);
        double x = labelColumn - 4 - tw;
        if (x < kEdgeMargin) x = layout.axisColumn ? labelColumn + 4 : kEdgeMargin;
        AddGraduation(layout, room, tick.label,
                      Box{x, t.Y(tick.value) - textHeight / 2, tw, textHeight});
    }
    return layout;
}

}  // namespace curve
