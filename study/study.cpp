#include "study/study.h"

namespace study {

Study MakeStudy(std::string_view, std::string_view, std::string_view, char) { return {}; }

std::string ToText(const Study& study) {
    std::string text;
    for (const Block& block : study.blocks) {
        text += block.text;
        text += '\n';
    }
    return text;
}

std::string ToLatex(const Study& study) {
    std::string latex;
    for (const Block& block : study.blocks) latex += block.latex;
    return latex;
}

}  // namespace study
