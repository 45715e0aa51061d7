// The study of a trinomial f(x) = a·x² + b·x + c from the exact rationals its
// three coefficient texts denote: the discriminant, the exact roots (real or
// complex) beside their correctly rounded decimals, the three forms, the
// vertex, the sign and variation tables, and a note whenever the extended
// solve of the same texts took another way. Plain C++ on GMP and MPFR.
//
// Texts out are UTF-8. For the texts "1", "-3", "2" ToText gives, line by line:
//   Étude du trinôme f(x) = x² − 3x + 2
//   a = 1 ; b = −3 ; c = 2
//   Δ = b² − 4ac = (−3)² − 4 × 1 × 2 = 1
//   Δ > 0 : deux racines réelles distinctes.
//   x₁ = (−b − √Δ)/(2a) = (3 − 1)/2 = 1
//   ...
//   Tableau de signes :
//   x<TAB>−∞<TAB><TAB>1<TAB><TAB>2<TAB><TAB>+∞
//   f(x)<TAB><TAB>+<TAB>0<TAB>−<TAB>0<TAB>+<TAB>
// and "1", "-3", "1" gives the line
//   x₁ = (−b − √Δ)/(2a) = (3 − √5)/2 ≈ 0,381966011250105
// "1", "1", "1" gives z₁ = (−b − i√(−Δ))/(2a) = (−1 − i√3)/2 ≈ −0,5 − 0,866025403784439i.
// "x", "1", "1" gives a study of one line:
//   "Le coefficient a (« x ») n'est pas un nombre."
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace study {

// One block of the study, in reading order. Texts are UTF-8.
struct Block {
    enum class Kind { Title, Line, Heading, Table };
    Kind kind;
    // Title/Line/Heading: the line as copied; Table: its caption line, e.g. "Tableau de signes :"
    std::string text;
    std::vector<std::string> x_row;   // Table only: cells of the "x" row, first cell "x"
    std::vector<std::string> fx_row;  // Table only: cells of the "f(x)" row, first cell "f(x)"
    enum class TableKind { None, Signs, Variations } table = TableKind::None;
    // The same block as a LaTeX fragment (a paragraph, or a tkz-tab picture).
    std::string latex;
};

struct Study {
    std::vector<Block> blocks;
    // True when a coefficient text is not a number; the one block then says which.
    bool not_a_number = false;
};

// The study of f(x) = a x² + b x + c from the three coefficient texts as the
// fields hold them (Windows-1252 bytes, the syntax ParseNumber accepts,
// `separator` the current decimal separator).
Study MakeStudy(std::string_view a, std::string_view b, std::string_view c, char separator);

// The copied plain text: UTF-8, one line per block, table cells separated by
// tabs, '\n' after every line.
std::string ToText(const Study&);

// A LaTeX fragment for a document loading amsmath, amssymb and tkz-tab (with
// [T1]{fontenc} and [french]{babel}).
std::string ToLatex(const Study&);

}  // namespace study
