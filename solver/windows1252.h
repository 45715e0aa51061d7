// Windows-1252, the character set of the program's texts, against Unicode.
// Bytes 0x00-0x7F and 0xA0-0xFF are the characters of the same number;
// 0x80-0x9F are the table's. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 control of the same value,
// as Windows maps them, so every byte has a character and back.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace solver {

inline constexpr std::array<char16_t, 32> kWindows1252From0x80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char16_t Windows1252ToUnicode(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kWindows1252From0x80[byte - 0x80] : char16_t(byte);
}

// The byte of a Unicode character, or nothing when the code page lacks it.
constexpr std::optional<unsigned char> UnicodeToWindows1252(char32_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch < 0x100)) return static_cast<unsigned char>(ch);
    for (std::size_t i = 0; i < kWindows1252From0x80.size(); ++i)
        if (kWindows1252From0x80[i] == ch) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

}  // namespace solver
