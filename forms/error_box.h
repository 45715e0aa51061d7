// The error box: how a failure that abandoned a handler is shown.
#pragma once

#include <string>

namespace forms {

// The failure's message as the box shows it: "." is added to a non-empty
// message whose last byte is greater than '.'; nothing is added after ".",
// " ", "!", ")", "," or "-".
//   "Débordement" -> "Débordement."     "Erreur !" -> "Erreur !"     "" -> ""
std::string ErrorBoxText(const std::string& message);

// A modal box titled `title` with the error icon, ErrorBoxText(message) and
// one "OK" (Enter, Escape, a click or the close box close it). Afterwards the
// window that was active gets the focus back. Both texts are Windows-1252.
// On Windows it is the system message box, owned by the application window
// (error_box_windows.cpp); on Linux the toolkit's own (error_box_linux.cpp).
void ShowErrorBox(const std::string& title, const std::string& message);

}  // namespace forms
