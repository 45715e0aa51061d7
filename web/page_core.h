// What the web page asks of the solving core, as plain C++: each command
// runs the same code as the desktop program and answers with one JSON text
// in Windows-1252 (the page decodes it with TextDecoder("windows-1252")).
//
// A solve answers with its effects in order, so that the page plays them
// back as the desktop shows them (the lines after a notice appear once it
// is closed):
//   Solve("1", "0", "1") ->
//     [{"k":"C"},{"k":"W","t":"Delta Negatif ! Pas de Solutions..."},
//      {"k":"L","t":"La valeur de Delta est : -4"},{"k":"L","t":"-----…"}]
//   Solve("", "1", "1") ->
//     [{"k":"C"},{"k":"F","t":"'' n'est pas une valeur en virgule flottante correcte."}]
// Kinds: C clear the result area, L append a line, W / I a warning or
// information notice, F the error box's text of a failure ("." added as
// the error box adds it).
#pragma once

#include <string>
#include <string_view>

#include "app/curve_labels.h"
#include "solver/number_text.h"

namespace web {

std::string Solve(std::string_view a, std::string_view b, std::string_view c);

// The canonical-form window's numbers for the three field texts:
//   CanonicalForm("2", "3", "1") after that solve ->
//     {"a":"2","b":"3","a2":"4","delta":"1","a4":"16"}
// or {"failure":"…"} when a text is not a number.
std::string CanonicalForm(std::string_view a, std::string_view b, std::string_view c);

// The curve of the last solve as the page draws it on a canvas of
// width × height pixels: the heading, the sentence for screen readers, the
// grid, the axes, the curve's polylines, the marked points and every label
// with its box, laid out as in the desktop's curve window for the labels'
// font (its line height and the width of a text); or, without a stored
// solve, the sentence shown instead.
std::string CurveDrawing(double width, double height, double lineHeight,
                         const curve::TextWidth& textWidth);
// "x = … ; y = …" for the pointer at (px ; py).
std::string CurvePointer(double px, double py, double width, double height);
// The view moves: zoom by `factor` around (u ; v) in view units, pan by
// (du ; dv) view units, back to the framed view.
void CurveZoom(double factor, double u, double v);
void CurvePan(double du, double dv);
void CurveOverview();

// The decimal separator of both conversions.
void SetDecimalSeparator(char separator);

// A text as a JSON string; bytes from 0x80 on pass unchanged.
std::string JsonString(std::string_view text);

}  // namespace web
