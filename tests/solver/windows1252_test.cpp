// The Windows-1252 table that the decimal separator and the form toolkit's
// texts share.
#include "solver/windows1252.h"

#include <gtest/gtest.h>

namespace {

// Passing for all 256 bytes also shows that no two bytes share a character, since a shared one
// could come back as only one of them.
TEST(Windows1252, EveryByteHasACharacterAndComesBackFromIt) {
    // The counter has to be wider than a byte: an unsigned char would wrap from 255 to 0 and the
    // loop would not end.
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        const char32_t ch = solver::Windows1252ToUnicode(static_cast<unsigned char>(byte));
        EXPECT_EQ(solver::UnicodeToWindows1252(ch), static_cast<unsigned char>(byte));
    }
}

struct CharacterCase {
    const char* why;
    char32_t ch;
    int byte;  // -1: the code page lacks it
};

const CharacterCase kCharacterCases[] = {
    {"ASCII is itself", U',', ','},
    {"Latin-1 letters are themselves", U'\u00E8', 0xE8},
    {"the euro sign sits at 0x80", U'\u20AC', 0x80},
    {"the right single quote sits at 0x92", U'\u2019', 0x92},
    {"y with diaeresis sits at 0x9F", U'\u0178', 0x9F},
    {"an undefined byte keeps its C1 control", U'\u0081', 0x81},
    {"a C1 control the code page redefines has no byte", U'\u0080', -1},
    {"the Arabic decimal separator has no byte", U'\u066B', -1},
    {"beyond the Basic Multilingual Plane", U'\U0001F600', -1},
};

class Windows1252Character : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(Windows1252Character, MapsToItsByteOrToNone) {
    const CharacterCase& c = GetParam();
    const auto byte = solver::UnicodeToWindows1252(c.ch);
    // The two outcomes are checked apart because -1 cast to unsigned char is 0xFF, a real byte, so
    // the cast would turn "no byte" into a wrong expectation.
    if (c.byte < 0)
        EXPECT_FALSE(byte.has_value()) << c.why;
    else
        EXPECT_EQ(byte, static_cast<unsigned char>(c.byte)) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Characters, Windows1252Character, ::testing::ValuesIn(kCharacterCases));

}  // namespace
