// The WebAssembly module's entry points: a C interface over page_core.h for
// the page's script. Texts go in as Windows-1252 bytes with their length
// (the script writes them into memory it took with malloc); every answer is
// left in one buffer that stays valid until the next call, read through
// dz_answer() and dz_answer_size().
#include <emscripten.h>

#include <string>
#include <string_view>

#include "web/page_core.h"

// The width of a Windows-1252 text in the canvas's font, measured by the
// page (Module.textWidth).
EM_JS(double, dz_text_width, (const char* text, int size),
      { return Module.textWidth(HEAPU8.subarray(text, text + size)); });

namespace {

std::string g_answer;

std::string_view Text(const char* bytes, int size) {
    return size > 0 ? std::string_view(bytes, std::size_t(size)) : std::string_view();
}

}  // namespace

extern "C" {

const char* dz_answer() { return g_answer.data(); }
int dz_answer_size() { return int(g_answer.size()); }

void dz_set_separator(int separator) { web::SetDecimalSeparator(char(separator)); }

void dz_solve(const char* a, int na, const char* b, int nb, const char* c, int nc) {
    g_answer = web::Solve(Text(a, na), Text(b, nb), Text(c, nc));
}

void dz_canonical_form(const char* a, int na, const char* b, int nb, const char* c, int nc) {
    g_answer = web::CanonicalForm(Text(a, na), Text(b, nb), Text(c, nc));
}

void dz_curve_drawing(double width, double height, double lineHeight) {
    g_answer = web::CurveDrawing(width, height, lineHeight, [](const std::string& text) {
        return dz_text_width(text.data(), int(text.size()));
    });
}

void dz_curve_pointer(double px, double py, double width, double height) {
    g_answer = web::CurvePointer(px, py, width, height);
}

void dz_curve_zoom(double factor, double u, double v) { web::CurveZoom(factor, u, v); }
void dz_curve_pan(double du, double dv) { web::CurvePan(du, dv); }
void dz_curve_overview() { web::CurveOverview(); }

}  // extern "C"
