// The program's only command-line options: --help and --version (and their
// short forms -h and -v). They are answered on standard output before any Qt
// object exists, so they need no display. Every other argument is left to Qt,
// which takes its own options (-platform, -display, ...), and is otherwise
// ignored: the window opens as without arguments.
#pragma once

#include <cstdio>
#include <string_view>

namespace app {

enum class CommandLineRequest {
    OpenWindow,  // no option of ours: start the program
    Help,        // -h, --help
    Version,     // -v, --version
};

// The first of -h, --help, -v, --version among argv[1..argc-1] decides;
// nothing after "--" is an option. Examples:
//   dazudozuv                      -> OpenWindow
//   dazudozuv -platform xcb        -> OpenWindow
//   dazudozuv --version --help     -> Version
//   dazudozuv -- -h                -> OpenWindow
CommandLineRequest ReadCommandLine(int argc, const char* const* argv);

// The texts printed, in French and UTF-8, each ending in a line break.
std::string_view HelpText();
std::string_view VersionText();

// Prints the text of a Help or Version request to `out` and returns the
// process's exit code: 0, or 1 when the text could not be written (a full
// disk, a closed pipe), after saying so on `err`.
int AnswerCommandLine(CommandLineRequest request, std::FILE* out, std::FILE* err);

}  // namespace app
