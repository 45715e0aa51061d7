// Where the curve window's texts go, without any widget: the graduations of
// both axes and their labels, the marks of the roots and the vertex and
// their labels, in a plot of a given size, from the widths of the texts in
// the plot's font.
//
// The rules, whatever the size of the plot:
//   - a root or the vertex out of view has neither its mark nor its label;
//   - no label overlaps another label, a mark or the axis of symmetry: a
//     mark's label goes to the first free side of its mark, one the curve
//     does not cross where there is one, shortened to the point's name
//     ("sol1", "S") when no side has room for the whole text, left out when
//     not even the name fits; graduation labels give way to the marks'
//     labels and to the curve;
//   - a graduation label is whole or not drawn, never cut at the edge;
//   - no two graduation labels of an axis read the same.
//
//   1, -3, 2 in its framed view: "sol1 = 1" and "sol2 = 2" above the axis,
//   towards the vertex where there is room between the root and the axis of
//   symmetry, else away from it; "S (1,5 ; -0,25)" below the vertex, beside
//   the axis of symmetry; no graduation label "1,5", which the axis of
//   symmetry would cross.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/curve_view.h"

namespace curve {

// A rectangle of pixels, y downwards.
struct Box {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    // Whether the two share more than an edge.
    bool Intersects(const Box& other) const;
    bool Within(const Box& area) const;
};

// The width of a text (Windows-1252) in the plot's font, in pixels.
using TextWidth = std::function<double(const std::string&)>;

struct Label {
    std::string text;  // Windows-1252
    Box box;           // the text is drawn centred in it
};

struct Mark {
    PixelPoint at;
    bool vertex = false;
    std::optional<Label> label;  // none where not even the point's name fits
};

struct Layout {
    std::vector<Tick> xTicks, yTicks;  // the grid lines
    // The columns and the row of the axes and of the axis of symmetry, where
    // they cross the plot.
    std::optional<double> axisRow, axisColumn, symmetryColumn;
    std::vector<Label> graduations;  // the axes' labels, "0" at the origin included
    std::vector<Mark> marks;         // the roots, then the vertex, in view only
};

// The mark of a point and its label's box, for the rules above.
constexpr double kMarkRadius = 5;    // a mark's dot, with its outline
constexpr double kLabelGap = 6;      // between a mark and its label
constexpr double kLabelPadding = 3;  // around a mark label's text, each side
constexpr double kEdgeMargin = 2;    // between a graduation label and the edge

// Lays out f's texts in the plot of `t`, whose font's line is `textHeight`
// pixels high, around `curve`, the polylines that draw f (Trace).
Layout LayOut(const Function& f, const Transform& t, double textHeight, const TextWidth& width,
              const std::vector<std::vector<PixelPoint>>& curve);

// The graduations of [lo, hi] drawn across `pixels`: from `step` up the
// 1-2-5 progression, the first step whose labels all differ and, when
// `width` is given, leave `gap` pixels between neighbours. Labels that still
// repeat after a few steps up are emptied; their ticks stay.
//   [1, 1 + 1E-15] over 600 pixels from a step of 1E-17 -> labels that differ
std::vector<Tick> Graduate(Extended lo, Extended hi, double pixels, Extended step,
                           const TextWidth& width, double gap);

// The point's name alone, for a label with no room for its values:
//   "sol1 = 1" -> "sol1"    "S (1,5 ; -0,25)" -> "S"    "S" -> "" (nothing shorter)
std::string ShortLabel(const std::string& label);

}  // namespace curve
