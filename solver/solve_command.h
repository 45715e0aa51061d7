// The solve command: three coefficient texts in, the discriminant, the real
// roots, the result lines and the notices out, through a ResultSink that the
// window implements. The core never sees the window toolkit.
#pragma once

#include <string>
#include <string_view>

#include "solver/number_text.h"

namespace solver {

enum class NoticeKind { Warning, Information };

class ResultSink {
public:
    virtual ~ResultSink() = default;
    // Empties the result area.
    virtual void ClearResult() = 0;
    // Appends one line (Windows-1252) at the end of the result area.
    virtual void AppendLine(const std::string& line) = 0;
    // Shows a modal notice and returns only once the user has closed it.
    virtual void ShowNotice(NoticeKind kind, const std::string& text, int helpContext) = 0;
};

// The values of the last solve; they live for the whole process, start at 0
// and are not touched by the reset command.
struct SolveValues {
    Extended a = 0, b = 0, c = 0, delta = 0, sol1 = 0, sol2 = 0, sol = 0;
};
SolveValues& Values();

// Solves a·x² + b·x + c = 0 for the three texts. Fields 1, -3, 2 give the lines
//   "La valeur de Delta est : 1", 30 hyphens, "Le système admet 2 solutions:",
//   "sol1 = 1", "et :", "sol2 = 2".
// Throws EConvertError for a text that is not a number and EOverflow when a
// result leaves the extended range; the lines already written stay.
void SolveCommand(std::string_view a, std::string_view b, std::string_view c, ResultSink& sink);

}  // namespace solver
