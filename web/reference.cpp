// The desktop core's answers to the page's commands, for the tests of the
// page and of its WebAssembly module. Each line of the standard input holds
// one case, four fields separated by tabs, in UTF-8:
//   SEPARATOR <tab> A <tab> B <tab> C
// The texts are converted to Windows-1252 as the page's fields convert what
// is typed; for each case three lines go out, in UTF-8: what web::Solve
// answers with that decimal separator, what web::CanonicalForm answers, and
// what web::CurveDrawing answers for a plot of 600 x 300 pixels whose font
// has lines of 16 pixels and 8 pixels for every character.
// Cases run one after the other, like solves in one page. With
// --windows-1252, the texts come in and the answers go out as the core's
// own bytes, unconverted.
#include <cstdio>
#include <string>
#include <vector>

#include "solver/arithmetic.h"
#include "solver/windows1252.h"
#include "web/page_core.h"

namespace {

// UTF-8 to Windows-1252; a character without a Windows-1252 form becomes "?".
std::string ToWindows1252(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t ch = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            ch = ch << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += std::size_t(length);
        const auto byte = solver::UnicodeToWindows1252(ch);
        out += byte ? char(*byte) : '?';
    }
    return out;
}

std::string ToUtf8(const std::string& text) {
    std::string out;
    for (const char byte : text) {
        const char32_t ch = solver::Windows1252ToUnicode(static_cast<unsigned char>(byte));
        if (ch < 0x80) {
            out += char(ch);
        } else if (ch < 0x800) {
            out += char(0xC0 | ch >> 6);
            out += char(0x80 | (ch & 0x3F));
        } else {
            out += char(0xE0 | ch >> 12);
            out += char(0x80 | (ch >> 6 & 0x3F));
            out += char(0x80 | (ch & 0x3F));
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const bool raw = argc == 2 && std::string(argv[1]) == "--windows-1252";
    if (argc > 1 && !raw) {
        std::fprintf(stderr, "usage: %s [--windows-1252] < cases\n", argv[0]);
        return 2;
    }
    const auto in = [raw](const std::string& text) { return raw ? text : ToWindows1252(text); };
    const auto out = [raw](const std::string& text) { return raw ? text : ToUtf8(text); };
    solver::InitArithmetic();
    std::string line;
    for (int ch; (ch = std::getchar()) != EOF;) {
        if (ch != '\n') {
            line += char(ch);
            continue;
        }
        std::vector<std::string> fields(1);
        for (const char c : line) {
            if (c == '\t')
                fields.emplace_back();
            else
                fields.back() += c;
        }
        line.clear();
        if (fields.size() != 4 || fields[0].size() != 1) {
            std::fprintf(stderr, "a case is SEPARATOR<tab>A<tab>B<tab>C\n");
            return 2;
        }
        web::SetDecimalSeparator(fields[0][0]);
        const std::string a = in(fields[1]), b = in(fields[2]), c = in(fields[3]);
        std::printf("%s\n", out(web::Solve(a, b, c)).c_str());
        std::printf("%s\n", out(web::CanonicalForm(a, b, c)).c_str());
        const auto width = [](const std::string& text) { return 8.0 * double(text.size()); };
        std::printf("%s\n", out(web::CurveDrawing(600, 300, 16, width)).c_str());
    }
    return 0;
}
