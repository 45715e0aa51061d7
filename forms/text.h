// Conversion between the program's Windows-1252 texts and Qt's Unicode.
// Only the form toolkit converts; everything above it keeps byte strings.
#pragma once

#include <QString>
#include <string>

namespace forms {

// Every byte becomes its Windows-1252 character (bytes that code page leaves
// undefined map to the C1 control of the same value, as Windows does).
QString ToQt(const std::string& text);
// A character with no Windows-1252 form becomes "?".
std::string FromQt(const QString& text);

}  // namespace forms
