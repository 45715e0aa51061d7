// Linux has no system message box: the toolkit's own box, with the error icon.
#include "forms/error_box.h"
#include "forms/message_form.h"
#include "forms/text.h"

namespace forms {

void ShowErrorBox(const std::string& title, const std::string& message) {
    ShowModal(ToQt(title), QStyle::SP_MessageBoxCritical, ToQt(ErrorBoxText(message)), 0);
}

}  // namespace forms
