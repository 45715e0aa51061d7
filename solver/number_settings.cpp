// The one place that asks the operating system for the decimal separator.
#include "solver/number_text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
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

// The radix character of the user's LC_ALL / LC_NUMERIC / LANG, provided it
// is exactly one Windows-1252 character.
char SeparatorFromSystem() {
    locale_t locale = newlocale(LC_NUMERIC_MASK, "", locale_t(0));
    if (locale == locale_t(0)) return kFallbackSeparator;

    char separator = kFallbackSeparator;
    const char* radix = nl_langinfo_l(RADIXCHAR, locale);
    iconv_t converter = iconv_open("CP1252", nl_langinfo_l(CODESET, locale));
    if (radix != nullptr && *radix != '\0' && converter != iconv_t(-1)) {
        char input[16] = {};
        std::strncpy(input, radix, sizeof input - 1);
        char output[4] = {};
        char* in = input;
        char* out = output;
        std::size_t inLeft = std::strlen(input);
        std::size_t outLeft = sizeof output;
        if (iconv(converter, &in, &inLeft, &out, &outLeft) != std::size_t(-1) && inLeft == 0 &&
            out - output == 1)
            separator = output[0];
    }
    if (converter != iconv_t(-1)) iconv_close(converter);
    freelocale(locale);
    return separator;
}

#endif

}  // namespace

void ReadNumberSettings() { SetDecimalSeparator(SeparatorFromSystem()); }

}  // namespace solver
