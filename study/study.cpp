// The study's lines, each built as plain text and as LaTeX at once.
#include "study/study.h"

#include <algorithm>
#include <optional>

#include "solver/failures.h"
#include "solver/solve_command.h"
#include "solver/windows1252.h"
#include "study/exact.h"

namespace study {
namespace {

constexpr char kMinus[] = "\u2212";

// A piece of formula in both renderings.
struct Piece {
    std::string text, latex;
};
Piece operator+(Piece a, const Piece& b) { return {a.text + b.text, a.latex + b.latex}; }

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// A decimal as LaTeX: "−1,5E20" -> "-1{,}5 \times 10^{20}".
std::string DecimalLatex(std::string text) {
    text = ReplaceAll(std::move(text), kMinus, "-");
    text = ReplaceAll(std::move(text), ",", "{,}");
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != 'E') {
            out += text[i];
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() && (text[end] == '-' || (text[end] >= '0' && text[end] <= '9')))
            ++end;
        const std::string power = "10^{" + text.substr(i + 1, end - i - 1) + "}";
        if (out == "1" || out == "-1")  // "1E70" -> "10^{70}"
            out = out.substr(0, out.size() - 1) + power;
        else
            out += " \\times " + power;
        i = end - 1;
    }
    return out;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    for (const char byte : bytes) {
        const char32_t ch = solver::Windows1252ToUnicode(static_cast<unsigned char>(byte));
        if (ch < 0x80) {
            out += char(ch);
        } else if (ch < 0x800) {
            out += char(0xC0 | (ch >> 6));
            out += char(0x80 | (ch & 0x3F));
        } else {
            out += char(0xE0 | (ch >> 12));
            out += char(0x80 | ((ch >> 6) & 0x3F));
            out += char(0x80 | (ch & 0x3F));
        }
    }
    return out;
}

// Words in text mode; the one mathematical letter they may hold is Δ, and a
// control character (from a text that is not a number) becomes "?".
std::string EscapeLatex(std::string_view words) {
    std::string out;
    for (const char ch : words) {
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) {
            out += '?';
            continue;
        }
        switch (ch) {
            case '\\':
                out += "\\textbackslash{}";
                break;
            case '{':
            case '}':
            case '%':
            case '&':
            case '#':
            case '_':
            case '$':
                out += '\\';
                out += ch;
                break;
            case '^':
                out += "\\^{}";
                break;
            case '~':
                out += "\\~{}";
                break;
            default:
                out += ch;
        }
    }
    return ReplaceAll(std::move(out), "\u0394", "$\\Delta$");
}

// One line: words in text mode, formulas in math mode.
class LineBuilder {
public:
    LineBuilder& W(std::string_view words) {
        CloseMath();
        text_ += words;
        latex_ += EscapeLatex(words);
        return *this;
    }
    LineBuilder& M(const Piece& piece) {
        if (!inMath_) latex_ += '$';
        inMath_ = true;
        text_ += piece.text;
        latex_ += piece.latex;
        return *this;
    }
    Block Finish(Block::Kind kind = Block::Kind::Line) {
        CloseMath();
        Block block{kind, text_, {}, {}, Block::TableKind::None, {}};
        block.latex = kind == Block::Kind::Title ? "\\noindent\\textbf{" + latex_ + "}\n\n"
                                                 : "\\noindent " + latex_ + "\n\n";
        return block;
    }

private:
    void CloseMath() {
        if (inMath_) latex_ += '$';
        inMath_ = false;
    }
    std::string text_, latex_;
    bool inMath_ = false;
};

// ---- values ---------------------------------------------------------------

class Writer {
public:
    explicit Writer(char separator) : separator_(separator) {}

    Piece Dec(const Surd& v) const {
        const std::string text = Decimal(v, separator_);
        return {text, DecimalLatex(text)};
    }
    // The value inside a formula: exact, or its decimal when too long
    // (then the formula is no longer exact).
    Piece Inline(const Surd& v) {
        if (v.TooLong()) {
            approximate_ = true;
            return Dec(v);
        }
        return {ExactText(v), ExactLatex(v)};
    }
    Piece Inline(const mpq_class& v) { return Inline(MakeSurd(v)); }
    // The value ending a labelled line, with its relation: " = 3/2 ≈ 1,5".
    Piece End(const Surd& v) const {
        if (v.TooLong())
            return Piece{" \u2248 ", " \\approx "} + Dec(v) +
                   Piece{" (valeur exacte trop longue)", "\\text{ (valeur exacte trop longue)}"};
        Piece piece = Piece{" = ", " = "} + Piece{ExactText(v), ExactLatex(v)};
        if (!IsShortInteger(v)) piece = piece + Piece{" \u2248 ", " \\approx "} + Dec(v);
        return piece;
    }
    Piece End(const mpq_class& v) const { return End(MakeSurd(v)); }

    // A factor in parentheses when it is negative or not an integer: "(−3)", "(1/2)".
    Piece Factor(const mpq_class& v) {
        const Piece piece = Inline(v);
        if (v >= 0 && v.get_den() == 1 && !MakeSurd(v).TooLong()) return piece;
        return Piece{"(" + piece.text + ")", "\\left(" + piece.latex + "\\right)"};
    }
    // A coefficient standing before a product: "" for 1, "−" for −1, "2", "(1/2)", "−(1/2)".
    Piece Coefficient(const mpq_class& v) {
        const bool negative = v < 0;
        const mpq_class mag = abs(v);
        Piece piece;
        if (mag != 1) {
            piece = Inline(mag);
            if (MakeSurd(mag).TooLong())
                piece = Piece{"(" + piece.text + ")", "\\left(" + piece.latex + "\\right)"};
            else if (mag.get_den() != 1)
                piece = Piece{"(" + piece.text + ")", piece.latex};
        }
        return negative ? Piece{kMinus, "-"} + piece : piece;
    }
    // " + v" or " − |v|" after a first term.
    Piece Signed(const mpq_class& v) {
        const Piece mag = Inline(abs(v));
        return v < 0 ? Piece{" \u2212 ", " - "} + mag : Piece{" + ", " + "} + mag;
    }
    // "x − v": "(x − 1)", "(x + √2)", "(x − (3 − √5)/2)", "x".
    Piece RootFactor(const Surd& v) {
        if (v.p == 0 && v.q == 0) return {"x", "x"};
        Piece inner;
        if (v.SingleTerm() || v.TooLong()) {
            Surd mag = v;
            const bool negative = v.imaginary ? v.p + v.q < 0 : v.Sign() < 0;
            if (negative) {
                mag.p = -mag.p;
                mag.q = -mag.q;
            }
            inner =
                Piece{negative ? "x + " : "x \u2212 ", negative ? "x + " : "x - "} + Inline(mag);
        } else {
            const Piece value = Inline(v);
            inner = v.s != 1 ? Piece{"x \u2212 ", "x - "} + value
                             : Piece{"x \u2212 (" + value.text + ")",
                                     "x - \\left(" + value.latex + "\\right)"};
        }
        return {"(" + inner.text + ")", "\\left(" + inner.latex + "\\right)"};
    }

    // Set when a formula holds a decimal in place of an exact value.
    bool TakeApproximate() { return std::exchange(approximate_, false); }

private:
    char separator_;
    bool approximate_ = false;
};

Piece Polynomial(Writer& w, const mpq_class& a, const mpq_class& b, const mpq_class& c) {
    Piece out;
    bool first = true;
    auto term = [&](const mpq_class& v, const Piece& monomial) {
        if (v == 0) return;
        if (!first) out = out + (v < 0 ? Piece{" \u2212 ", " - "} : Piece{" + ", " + "});
        const mpq_class shown = first ? v : abs(v);
        if (monomial.text.empty()) {
            out = out + (first ? w.Inline(shown) : w.Inline(shown));
        } else {
            out = out + w.Coefficient(shown) + monomial;
        }
        first = false;
    };
    term(a, {"x\u00B2", "x^2"});
    term(b, {"x", "x"});
    term(c, {});
    return first ? Piece{"0", "0"} : out;
}

// "f(x) = " or "f(x) ≈ " before a form that holds decimals.
Piece FormOf(Writer& w, const Piece& form) {
    return (w.TakeApproximate() ? Piece{"f(x) \u2248 ", "f(x) \\approx "}
                                : Piece{"f(x) = ", "f(x) = "}) +
           form;
}

// ---- tables ---------------------------------------------------------------

Block Table(Block::TableKind kind, const std::vector<Piece>& xs, const std::vector<Piece>& fx,
            const std::string& tkz) {
    Block block{Block::Kind::Table,
                kind == Block::TableKind::Signs ? "Tableau de signes :" : "Tableau de variations :",
                {"x"},
                {"f(x)"},
                kind,
                {}};
    for (const Piece& p : xs) block.x_row.push_back(p.text);
    for (const Piece& p : fx) block.fx_row.push_back(p.text);
    std::string init;
    for (std::size_t i = 0; i < xs.size(); i += 2) {
        if (i != 0) init += ", ";
        init += "$" + ReplaceAll(xs[i].latex, "\\dfrac", "\\frac") + "$";
    }
    const char* rows = kind == Block::TableKind::Signs ? "$f(x)$ / 1" : "$f(x)$ / 2";
    block.latex = "\\noindent " + EscapeLatex(block.text) +
                  "\n\n\\noindent\\begin{tikzpicture}\n\\tkzTabInit[espcl=2.5]{$x$ / 1, " + rows +
                  "}{" + init + "}\n" + tkz + "\n\\end{tikzpicture}\n\n";
    return block;
}

const Piece kMinusInfinity{"\u2212\u221E", "-\\infty"}, kPlusInfinity{"+\u221E", "+\\infty"},
    kGap{"", ""};

// x row of −∞, the values, +∞ with empty cells between.
std::vector<Piece> XRow(const std::vector<Piece>& values) {
    std::vector<Piece> row{kMinusInfinity};
    for (const Piece& v : values) {
        row.push_back(kGap);
        row.push_back(v);
    }
    row.push_back(kGap);
    row.push_back(kPlusInfinity);
    return row;
}

Piece SignPiece(int sign) {
    return sign > 0 ? Piece{"+", "+"} : sign < 0 ? Piece{kMinus, "-"} : Piece{"0", "0"};
}

// Signs between the values (signs.size() == values.size() + 1), 0 at each value.
Block SignTable(const std::vector<Piece>& values, const std::vector<int>& signs) {
    std::vector<Piece> fx{kGap};
    std::string line = "\\tkzTabLine{";
    for (std::size_t i = 0; i < signs.size(); ++i) {
        fx.push_back(SignPiece(signs[i]));
        line += ", " + SignPiece(signs[i]).latex + ", ";
        if (i + 1 < signs.size()) {
            fx.push_back({"0", "0"});
            line += "z";
        }
    }
    fx.push_back(kGap);
    return Table(Block::TableKind::Signs, XRow(values), fx, line + "}");
}

// ---- the extended solve ---------------------------------------------------

class CapturingSink : public solver::ResultSink {
public:
    void ClearResult() override { lines.clear(); }
    void AppendLine(const std::string& line) override { lines.push_back(line); }
    void ShowNotice(solver::NoticeKind, const std::string&, int) override {}
    std::vector<std::string> lines;
};

struct ExtendedSolve {
    std::vector<std::string> lines;      // UTF-8, without the separator line
    std::optional<std::string> failure;  // the failure's message
    bool overflow = false;
    solver::SolveValues values;
};

ExtendedSolve SolveExtended(std::string_view a, std::string_view b, std::string_view c) {
    const solver::SolveValues saved = solver::Values();
    CapturingSink sink;
    ExtendedSolve result;
    try {
        solver::SolveCommand(a, b, c, sink);
    } catch (const solver::EMathError& e) {
        result.failure = Windows1252ToUtf8(e.Message());
        result.overflow = dynamic_cast<const solver::EOverflow*>(&e) != nullptr;
    }
    result.values = solver::Values();
    solver::Values() = saved;
    for (const std::string& line : sink.lines) {
        if (line.find_first_not_of('-') == std::string::npos) continue;
        std::string utf8 = Windows1252ToUtf8(line);
        utf8.erase(0, utf8.find_first_not_of(' '));
        result.lines.push_back(utf8);
    }
    return result;
}

std::string SignWord(int sign) { return sign > 0 ? "positif" : sign < 0 ? "négatif" : "nul"; }

// The line that says where the extended solve went another way, if it did.
std::optional<Block> ExtendedNote(const ExtendedSolve& ext, const mpq_class& exactA, int exactDelta,
                                  const std::vector<std::string>& exactRoots) {
    std::string reason;
    if (ext.failure) {
        reason = (ext.overflow ? "le calcul y déborde (« " : "le calcul y échoue (« ") +
                 *ext.failure + " »)";
    } else if (exactA == 0) {
        return std::nullopt;
    } else if (ext.values.a == 0) {
        reason = "a y est arrondi à 0 et l'équation traitée comme du premier degré";
    } else {
        const int roundedDelta = ext.values.delta > 0 ? 1 : ext.values.delta < 0 ? -1 : 0;
        if (roundedDelta != exactDelta) {
            reason = "Δ arrondi y est " + SignWord(roundedDelta) + " alors que Δ exact est " +
                     SignWord(exactDelta);
        } else if (exactDelta >= 0) {
            std::vector<std::string> printed;
            for (const std::string& line : ext.lines) {
                for (const char* prefix : {"sol1 = ", "sol2 = ", "sol = "})
                    if (line.rfind(prefix, 0) == 0)
                        printed.push_back(line.substr(std::string_view(prefix).size()));
            }
            std::vector<std::string> expected;
            for (std::string root : exactRoots) {
                root = ReplaceAll(std::move(root), kMinus, "-");
                expected.push_back(root);
            }
            std::sort(printed.begin(), printed.end());
            std::sort(expected.begin(), expected.end());
            if (printed == expected) return std::nullopt;
            reason =
                "ses racines diffèrent des valeurs exactes arrondies à 15 chiffres, car les "
                "coefficients y sont arrondis aux réels étendus";
        } else {
            return std::nullopt;
        }
    }
    std::string shown;
    for (std::size_t i = 0; i < ext.lines.size(); ++i) {
        if (i != 0) shown += i + 1 == ext.lines.size() ? " et " : ", ";
        shown += "« " + ext.lines[i] + " »";
    }
    std::string text = "En précision étendue, la fenêtre principale ";
    text += shown.empty() ? "n'affiche rien" : "affiche " + shown;
    text += " : " + reason + ".";
    return LineBuilder().W(text).Finish();
}

// ---- the study ------------------------------------------------------------

class SeparatorScope {
public:
    explicit SeparatorScope(char separator) : saved_(solver::DecimalSeparator()) {
        solver::SetDecimalSeparator(separator);
    }
    ~SeparatorScope() { solver::SetDecimalSeparator(saved_); }
    SeparatorScope(const SeparatorScope&) = delete;
    SeparatorScope& operator=(const SeparatorScope&) = delete;

private:
    char saved_;
};

// The exact value of a coefficient text, when it is a number for the solve too.
std::optional<mpq_class> Coefficient(std::string_view text, char separator) {
    std::optional<mpq_class> value = ReadExact(text, separator);
    if (!value) return value;
    try {
        solver::ParseNumber(text);
    } catch (const solver::EConvertError&) {
        return std::nullopt;  // beyond the extended range
    }
    return value;
}

Study NotANumber(char name, std::string_view text) {
    std::string shown = Windows1252ToUtf8(text.substr(0, 40));
    if (text.size() > 40) shown += "…";
    Study study;
    study.not_a_number = true;
    study.blocks.push_back(
        LineBuilder()
            .W(std::string("Le coefficient ") + name + " (« " + shown + " ») n'est pas un nombre.")
            .Finish());
    return study;
}

class StudyBuilder {
public:
    StudyBuilder(const mpq_class& a, const mpq_class& b, const mpq_class& c, char separator)
        : a_(a), b_(b), c_(c), separator_(separator), w_(separator) {}

    Study Build(const ExtendedSolve& ext) {
        Add(LineBuilder().W("Étude du trinôme ").M(FormOf(w_, Polynomial(w_, a_, b_, c_))),
            Block::Kind::Title);
        Add(LineBuilder().M(Piece{"a", "a"} + w_.End(a_) + Piece{" ; b", " ;\\ b"} + w_.End(b_) +
                            Piece{" ; c", " ;\\ c"} + w_.End(c_)));
        if (a_ == 0) {
            FirstDegree();
            if (auto note = ExtendedNote(ext, a_, 0, {})) study_.blocks.push_back(*note);
            return std::move(study_);
        }
        const Roots roots = RootsOf(a_, b_, c_);
        const mpq_class& delta = roots.delta;
        const SquareSplit& split = roots.split;
        const int sign = sgn(delta);
        DeltaLine(delta);
        std::vector<std::string> exactRoots;
        if (sign > 0) {
            const Surd &x1 = roots.first, &x2 = roots.second;
            Add(LineBuilder().M({"Δ > 0", "\\Delta > 0"}).W(" : deux racines réelles distinctes."));
            RootLine({"x\u2081 = (\u2212b \u2212 \u221A\u0394)/(2a)",
                      "x_1 = \\dfrac{-b - \\sqrt{\\Delta}}{2a}"},
                     x1, RootSubstitution(delta, split, false, false));
            RootLine({"x\u2082 = (\u2212b + \u221A\u0394)/(2a)",
                      "x_2 = \\dfrac{-b + \\sqrt{\\Delta}}{2a}"},
                     x2, RootSubstitution(delta, split, true, false));
            exactRoots = {Decimal(x1, separator_), Decimal(x2, separator_)};
            Note(ext, sign, exactRoots);
            SumAndProduct("x");
            Forms(delta);
            // A root 0 gives the factor x, written first: "5x(x + 1)".
            const bool zeroFirst = x2.p == 0 && x2.q == 0;
            Piece factored = w_.Coefficient(a_) + w_.RootFactor(zeroFirst ? x2 : x1) +
                             w_.RootFactor(zeroFirst ? x1 : x2);
            Add(LineBuilder().W("Forme factorisée : ").M(FormOf(w_, factored)));
            Vertex(delta);
            const bool ascending = a_ > 0;
            const Surd& low = ascending ? x1 : x2;
            const Surd& high = ascending ? x2 : x1;
            const int outside = sgn(a_);
            study_.blocks.push_back(
                SignTable({Cell(low), Cell(high)}, {outside, -outside, outside}));
        } else if (sign == 0) {
            const Surd& x0 = roots.first;
            Add(LineBuilder().M({"Δ = 0", "\\Delta = 0"}).W(" : une racine double."));
            Piece middle = Division(w_.Inline(-b_), 2 * a_);
            RootLine({"x\u2080 = \u2212b/(2a)", "x_0 = -\\dfrac{b}{2a}"}, x0, middle);
            exactRoots = {Decimal(x0, separator_)};
            Note(ext, sign, exactRoots);
            Forms(delta);
            Piece factor = w_.RootFactor(x0);
            if (factor.text == "x")
                factor = {"x\u00B2", "x^2"};
            else
                factor = factor + Piece{"\u00B2", "^2"};
            Add(LineBuilder().W("Forme factorisée : ").M(FormOf(w_, w_.Coefficient(a_) + factor)));
            Vertex(delta);
            study_.blocks.push_back(SignTable({Cell(x0)}, {sgn(a_), sgn(a_)}));
        } else {
            const Surd &z1 = roots.first, &z2 = roots.second;
            Add(LineBuilder()
                    .M({"Δ < 0", "\\Delta < 0"})
                    .W(" : pas de racine réelle ; dans ")
                    .M({"ℂ", "\\mathbb{C}"})
                    .W(", deux racines complexes conjuguées :"));
            RootLine({"z\u2081 = (\u2212b \u2212 i\u221A(\u2212\u0394))/(2a)",
                      "z_1 = \\dfrac{-b - i\\sqrt{-\\Delta}}{2a}"},
                     z1, RootSubstitution(delta, split, false, true));
            RootLine({"z\u2082 = (\u2212b + i\u221A(\u2212\u0394))/(2a)",
                      "z_2 = \\dfrac{-b + i\\sqrt{-\\Delta}}{2a}"},
                     z2, RootSubstitution(delta, split, true, true));
            Note(ext, sign, {});
            SumAndProduct("z");
            Forms(delta);
            Add(LineBuilder()
                    .W("Forme factorisée : pas de factorisation dans ")
                    .M({"ℝ", "\\mathbb{R}"})
                    .W(" ; dans ")
                    .M({"ℂ", "\\mathbb{C}"})
                    .W(", ")
                    .M(FormOf(w_, w_.Coefficient(a_) + Piece{"(x \u2212 z\u2081)(x \u2212 z\u2082)",
                                                             "(x - z_1)(x - z_2)"})));
            Vertex(delta);
            study_.blocks.push_back(SignTable({}, {sgn(a_)}));
        }
        VariationTable(delta);
        return std::move(study_);
    }

private:
    void Add(LineBuilder& line, Block::Kind kind = Block::Kind::Line) {
        study_.blocks.push_back(line.Finish(kind));
    }
    void Add(LineBuilder&& line, Block::Kind kind = Block::Kind::Line) { Add(line, kind); }

    Piece Cell(const Surd& v) {
        const Piece piece = w_.Inline(v);
        w_.TakeApproximate();
        return piece;
    }
    Piece Cell(const mpq_class& v) { return Cell(MakeSurd(v)); }

    // "n/d" with d in parentheses unless a positive integer; n alone when d = 1.
    Piece Division(const Piece& numerator, const mpq_class& d) {
        if (d == 1) return numerator;
        const Piece den = w_.Factor(d);
        const bool wrap = numerator.text.find(' ') != std::string::npos;
        const Piece den_latex = w_.Inline(d);
        return {(wrap ? "(" + numerator.text + ")" : numerator.text) + "/" + den.text,
                "\\dfrac{" + numerator.latex + "}{" + den_latex.latex + "}"};
    }

    // (−b ∓ √Δ)/(2a) with the numbers in: "(3 − 1)/2", "(3 − √5)/2".
    Piece RootSubstitution(const mpq_class& delta, const SquareSplit& split, bool plus,
                           bool imaginary) {
        const mpq_class minusB = -b_;
        Piece root;
        if (split.m == 1 && !imaginary) {
            mpq_class value(split.k, delta.get_den());
            value.canonicalize();
            root = w_.Inline(value);
        } else {
            const mpq_class radicand = imaginary ? mpq_class(-delta) : delta;
            const Piece r = w_.Inline(radicand);
            const bool wrap = radicand.get_den() != 1;
            root = Piece{
                std::string(imaginary ? "i" : "") + "\u221A" + (wrap ? "(" + r.text + ")" : r.text),
                std::string(imaginary ? "i" : "") + "\\sqrt{" + r.latex + "}"};
        }
        Piece numerator;
        if (minusB == 0)
            numerator = (plus ? Piece{} : Piece{kMinus, "-"}) + root;
        else
            numerator =
                w_.Inline(minusB) + (plus ? Piece{" + ", " + "} : Piece{" \u2212 ", " - "}) + root;
        return Division(numerator, 2 * a_);
    }

    void RootLine(const Piece& label, const Surd& value, const Piece& middle) {
        const bool approximate = w_.TakeApproximate();
        Piece line = label;
        const std::string exact = value.TooLong() ? std::string() : ExactText(value);
        if (!approximate && middle.text != exact) line = line + Piece{" = ", " = "} + middle;
        Add(LineBuilder().M(line + w_.End(value)));
    }

    void DeltaLine(const mpq_class& delta) {
        Piece line{"Δ = b² − 4ac", "\\Delta = b^2 - 4ac"};
        const Piece b = w_.Factor(b_);
        const Piece middle = b + Piece{"² − 4 × ", "^2 - 4 \\times "} + w_.Factor(a_) +
                             Piece{" × ", " \\times "} + w_.Factor(c_);
        if (!w_.TakeApproximate()) line = line + Piece{" = ", " = "} + middle;
        Add(LineBuilder().M(line + w_.End(delta)));
    }

    void SumAndProduct(const char* name) {
        const std::string n1 = std::string(name) + "\u2081", n2 = std::string(name) + "\u2082";
        const std::string l1 = std::string(name) + "_1", l2 = std::string(name) + "_2";
        Add(LineBuilder()
                .W("Somme des racines : ")
                .M(Piece{n1 + " + " + n2 + " = \u2212b/a", l1 + " + " + l2 + " = -\\dfrac{b}{a}"} +
                   w_.End(-b_ / a_))
                .W(" ; produit : ")
                .M(Piece{n1 + " × " + n2 + " = c/a", l1 + " \\times " + l2 + " = \\dfrac{c}{a}"} +
                   w_.End(c_ / a_)));
    }

    void Forms(const mpq_class& delta) {
        Add(LineBuilder().W("Forme développée : ").M(FormOf(w_, Polynomial(w_, a_, b_, c_))));
        const mpq_class alpha = -b_ / (2 * a_), beta = -delta / (4 * a_);
        Piece square;
        if (alpha == 0) {
            square = {"x²", "x^2"};
        } else {
            const Piece mag = w_.Inline(abs(alpha));
            square =
                Piece{alpha > 0 ? "(x − " : "(x + ", alpha > 0 ? "\\left(x - " : "\\left(x + "} +
                mag + Piece{")²", "\\right)^2"};
        }
        Piece form = w_.Coefficient(a_) + square;
        if (beta != 0) form = form + w_.Signed(beta);
        Add(LineBuilder().W("Forme canonique : ").M(FormOf(w_, form)));
        Add(LineBuilder().M(Piece{"α = −b/(2a)", "\\alpha = -\\dfrac{b}{2a}"} + w_.End(alpha)));
        Add(LineBuilder().M(
            Piece{"β = f(α) = −Δ/(4a)", "\\beta = f(\\alpha) = -\\dfrac{\\Delta}{4a}"} +
            w_.End(beta)));
    }

    void Vertex(const mpq_class& delta) {
        const mpq_class alpha = -b_ / (2 * a_), beta = -delta / (4 * a_);
        const Piece al = Cell(alpha), be = Cell(beta);
        Add(LineBuilder()
                .W("Sommet : ")
                .M(Piece{"S(", "S\\left("} + al + Piece{" ; ", " ;\\ "} + be +
                   Piece{")", "\\right)"})
                .W(" ; axe de symétrie : ")
                .M(Piece{"x = ", "x = "} + al));
        Add(LineBuilder()
                .W(a_ > 0 ? "Minimum : " : "Maximum : ")
                .M(be)
                .W(", atteint en ")
                .M(Piece{"x = ", "x = "} + al));
    }

    void VariationTable(const mpq_class& delta) {
        const mpq_class alpha = -b_ / (2 * a_), beta = -delta / (4 * a_);
        const Piece be = Cell(beta);
        const bool up = a_ < 0;
        const Piece down{"\u2198", ""}, rise{"\u2197", ""};
        std::vector<Piece> fx{kGap, up ? rise : down, be, up ? down : rise, kGap};
        const std::string var = up ? "\\tkzTabVar{-/ , +/ $" + be.latex + "$, -/ }"
                                   : "\\tkzTabVar{+/ , -/ $" + be.latex + "$, +/ }";
        study_.blocks.push_back(Table(Block::TableKind::Variations, XRow({Cell(alpha)}), fx, var));
    }

    void FirstDegree() {
        if (b_ != 0) {
            Add(LineBuilder()
                    .M({"a = 0", "a = 0"})
                    .W(" : f n'est pas un trinôme du second degré ; f est une fonction affine."));
            const mpq_class x0 = -c_ / b_;
            Piece middle = Division(w_.Inline(-c_), b_);
            RootLine({"x\u2080 = \u2212c/b", "x_0 = -\\dfrac{c}{b}"}, MakeSurd(x0), middle);
            Add(LineBuilder()
                    .W(b_ > 0 ? "f est croissante sur " : "f est décroissante sur ")
                    .M({"ℝ", "\\mathbb{R}"})
                    .W("."));
            const int s = sgn(b_);
            study_.blocks.push_back(SignTable({Cell(x0)}, {-s, s}));
            const Piece arrow = s > 0 ? Piece{"\u2197", ""} : Piece{"\u2198", ""};
            study_.blocks.push_back(
                Table(Block::TableKind::Variations, XRow({}), {kGap, arrow, kGap},
                      s > 0 ? "\\tkzTabVar{-/ , +/ }" : "\\tkzTabVar{+/ , -/ }"));
            return;
        }
        Add(LineBuilder()
                .M({"a = 0", "a = 0"})
                .W(" et ")
                .M({"b = 0", "b = 0"})
                .W(" : f est constante, ")
                .M(Piece{"f(x) = ", "f(x) = "} + Cell(c_))
                .W("."));
        study_.blocks.push_back(SignTable({}, {sgn(c_)}));
        const Piece value = Cell(c_);
        study_.blocks.push_back(
            Table(Block::TableKind::Variations, XRow({}), {kGap, value, kGap},
                  "\\tkzTabVar{+/ $" + value.latex + "$, +/ $" + value.latex + "$}"));
    }

    void Note(const ExtendedSolve& ext, int sign, const std::vector<std::string>& roots) {
        if (auto note = ExtendedNote(ext, a_, sign, roots)) study_.blocks.push_back(*note);
    }

    mpq_class a_, b_, c_;
    char separator_;
    Writer w_;
    Study study_;
};

}  // namespace

Study MakeStudy(std::string_view a, std::string_view b, std::string_view c, char separator) {
    const SeparatorScope scope(separator);
    const std::string_view texts[] = {a, b, c};
    mpq_class values[3];
    for (int i = 0; i < 3; ++i) {
        std::optional<mpq_class> value = Coefficient(texts[i], separator);
        if (!value) return NotANumber(char('a' + i), texts[i]);
        values[i] = *value;
    }
    const ExtendedSolve ext = SolveExtended(a, b, c);
    return StudyBuilder(values[0], values[1], values[2], separator).Build(ext);
}

std::string ToText(const Study& study) {
    std::string text;
    auto row = [&](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i != 0) text += '\t';
            text += cells[i];
        }
        text += '\n';
    };
    for (const Block& block : study.blocks) {
        text += block.text;
        text += '\n';
        if (block.kind == Block::Kind::Table) {
            row(block.x_row);
            row(block.fx_row);
        }
    }
    return text;
}

std::string ToLatex(const Study& study) {
    std::string latex;
    for (const Block& block : study.blocks) latex += block.latex;
    return latex;
}

}  // namespace study
