// The one place that asks the operating system for the decimal separator.
#include "solver/number_text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <langinfo.h>
#include <locale.h>

#include <optional>
#include <string_view>

#include "solver/windows1252.h"
#endif

#include <cstring>

namespace solver {
namespace {

constexpr char kFallbackSeparator = '.';

#ifdef _WIN32

char SeparatorFromSystem() {
    // A buffer of two characters: a separator of more than one character
    // makes the call fail.
    char buffer[2];
    if (GetLocaleInfoA(GetThreadLocale(), LOCALE_SDECIMAL, buffer, 2) > 0) return buffer[0];
    return kFallbackSeparator;
}

#else

// The one character that a UTF-8 text holds, or nothing when it holds
// none, more than one, or a malformed sequence.
std::optional<char32_t> SingleUtf8Character(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length;
    char32_t ch;
    if (lead < 0x80) {
        length = 1, ch = lead;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        length = 2, ch = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3, ch = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4, ch = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (text.size() != length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        ch = (ch << 6) | (next & 0x3F);
    }
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ch < kShortest[length] || ch > 0x10FFFF || (ch >= 0xD800 && ch < 0xE000))
        return std::nullopt;
    return ch;
}

// The one character of a text in the given character set, as far as it can
// be told without conversion modules: UTF-8 is decoded, ISO-8859-1 bytes are
// their own characters, and a lone ASCII byte means itself in every
// character set glibc offers for locales.
std::optional<char32_t> SingleCharacter(std::string_view text, std::string_view codeset) {
    if (codeset == "UTF-8") return SingleUtf8Character(text);
    if (text.size() != 1) return std::nullopt;
    const auto byte = static_cast<unsigned char>(text[0]);
    if (byte < 0x80 || codeset == "ISO-8859-1") return byte;
    return std::nullopt;
}

// The radix character of the user's LC_ALL / LC_NUMERIC / LANG, provided it
// is exactly one Windows-1252 character. The radix is stored in the character
// set of the numeric locale itself, not of the (unchanged) character-type
// locale of the process.
char SeparatorFromSystem() {
    locale_t locale = newlocale(LC_NUMERIC_MASK, "", locale_t(0));
    if (locale == locale_t(0)) return kFallbackSeparator;

    char separator = kFallbackSeparator;
    const char* radix = nl_langinfo_l(RADIXCHAR, locale);
    const char* codeset = nl_langinfo_l(_NL_NUMERIC_CODESET, locale);
    if (radix != nullptr && codeset != nullptr) {
        if (const auto ch = SingleCharacter(radix, codeset))
            if (const auto byte = UnicodeToWindows1252(*ch)) separator = char(*byte);
    }
    freelocale(locale);
    return separator;
}

#endif

}  // namespace

void ReadNumberSettings() { SetDecimalSeparator(SeparatorFromSystem()); }

}  // namespace solver
