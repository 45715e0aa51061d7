#include "forms/text.h"

#include <QList>

#include "solver/windows1252.h"

namespace forms {
namespace {

char16_t Decode(unsigned char byte) { return solver::Windows1252ToUnicode(byte); }

char Encode(char32_t ch) {
    const auto byte = solver::UnicodeToWindows1252(ch);
    return byte ? char(*byte) : '?';
}

}  // namespace

QString ToQt(const std::string& text) {
    QString out(qsizetype(text.size()), Qt::Uninitialized);
    QChar* dst = out.data();
    for (unsigned char byte : text) *dst++ = QChar(Decode(byte));
    return out;
}

std::string FromQt(const QString& text) {
    std::string out;
    out.reserve(std::size_t(text.size()));
    for (char32_t ch : text.toUcs4()) out += Encode(ch);
    return out;
}

}  // namespace forms
