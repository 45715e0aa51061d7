#include "forms/help.h"

namespace forms {
namespace {

HelpSystem* installed = nullptr;

std::string& HelpFile() {
    static std::string path;
    return path;
}

}  // namespace

HelpSystem& CurrentHelpSystem() {
    static DesktopHelpSystem desktop;
    return installed ? *installed : desktop;
}

void SetHelpSystem(HelpSystem* system) { installed = system; }

void SetApplicationHelpFile(const std::string& path) { HelpFile() = path; }

const std::string& ApplicationHelpFile() { return HelpFile(); }

}  // namespace forms
