#include "forms/error_box.h"

#include "forms/message_form.h"
#include "forms/text.h"

namespace forms {

std::string ErrorBoxText(const std::string& message) {
    // Bytes compare unsigned, so "é" (0xE9) counts as greater than '.'.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + '.';
    return message;
}

void ShowErrorBox(const std::string& title, const std::string& message) {
    ShowModal(ToQt(title), QStyle::SP_MessageBoxCritical, ToQt(ErrorBoxText(message)), 0);
}

}  // namespace forms
