#include "forms/text.h"

#include <QList>
#include <array>

namespace forms {
namespace {

// Windows-1252 bytes 0x80..0x9F; the five undefined ones keep their C1 value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t Decode(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : char16_t(byte);
}

char Encode(char32_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch < 0x100)) return char(ch);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == ch) return char(0x80 + i);
    return '?';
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
