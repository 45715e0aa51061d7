// Help requests. A notice with a help context asks the current help system
// for that topic of the application's help file when the user presses F1.
// The desktop system is the platform's: on Windows the Windows help engine
// (help_windows.cpp), on Linux the desktop's handler for the file
// (help_linux.cpp). Tests install a recording one instead.
#pragma once

#include <string>

namespace forms {

class HelpSystem {
public:
    virtual ~HelpSystem() = default;
    // helpFile is a Windows-1252 path; context is the topic number (never 0).
    virtual void ShowTopic(const std::string& helpFile, int context) = 0;
};

// Windows: asks the help engine (WinHelp) for the topic; whatever it answers
// when the engine or the file is missing is its own business.
// Linux: opens an existing, absolute help file with the desktop's handler (no
// shell is involved); a missing file or a relative path does nothing and shows
// no message: what the user sees then is up to the desktop, as with any viewer.
class DesktopHelpSystem : public HelpSystem {
public:
    void ShowTopic(const std::string& helpFile, int context) override;
};

// The desktop one unless a test installed another.
HelpSystem& CurrentHelpSystem();
// nullptr restores the desktop one. The caller keeps ownership.
void SetHelpSystem(HelpSystem* system);

// The application's help file, only stored: nobody checks it exists.
void SetApplicationHelpFile(const std::string& path);
const std::string& ApplicationHelpFile();

}  // namespace forms
