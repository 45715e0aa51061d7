#include "forms/error_box.h"


namespace forms {

std::string ErrorBoxText(const std::string& message) {
    // Bytes compare unsigned, so "é" (0xE9) counts as greater than '.'.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + '.';
    return message;
}

}  // namespace forms
