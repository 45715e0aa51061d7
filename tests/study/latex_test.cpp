// The LaTeX of four studies compiles with pdflatex in a document loading
// only fontenc, babel, amsmath, amssymb and tkz-tab.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "study/study.h"

namespace {

// The name becomes part of a directory and of the test's own name, so it must be unique and keep
// to letters, digits and underscores, as GoogleTest requires.
struct LatexCase {
    const char *name, *a, *b, *c;
};

const LatexCase kLatexCases[] = {
    {"irrational", "1", "-3", "1"},
    {"complex", "-2", "1", "-1"},
    {"long", "1E70", "0,1", "-3"},
    {"note", "1", "-2,0000000001", "1,0000000001"},
};

class Latex : public ::testing::TestWithParam<LatexCase> {};

TEST_P(Latex, CompilesWithPdflatex) {
    if (std::system("command -v pdflatex >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdflatex";
    const LatexCase& t = GetParam();
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("study-latex-" + std::string(t.name));
    std::filesystem::create_directories(dir);
    {
        // The inner block matters: leaving it destroys the stream, which flushes and closes
        // study.tex before pdflatex opens it.
        std::ofstream tex(dir / "study.tex");
        tex << "\\documentclass{article}\n\\usepackage[T1]{fontenc}\n\\usepackage[french]{babel}\n"
               "\\usepackage{amsmath,amssymb,tkz-tab}\n\\begin{document}\n"
            << study::ToLatex(study::MakeStudy(t.a, t.b, t.c, ',')) << "\\end{document}\n";
    }
    // nonstopmode keeps pdflatex from waiting for input at an error, and -halt-on-error makes it
    // stop there with a nonzero status, which becomes the status of the whole shell command.
    const std::string command =
        "cd '" + dir.string() +
        "' && pdflatex -interaction=nonstopmode -halt-on-error study.tex >study.out 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "see " << (dir / "study.log");
    EXPECT_TRUE(std::filesystem::exists(dir / "study.pdf"));
}

INSTANTIATE_TEST_SUITE_P(Study, Latex, ::testing::ValuesIn(kLatexCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
