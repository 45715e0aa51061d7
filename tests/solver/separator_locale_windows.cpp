// ReadNumberSettings on Windows takes the separator from the thread's locale
// (GetLocaleInfoA with LOCALE_SDECIMAL), with "." when the setting is not one
// character. Each test puts the thread's locale back as it found it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "support.h"

namespace {

using namespace solver_test;

class ThreadLocale {
public:
    explicit ThreadLocale(LCID locale) : saved_(GetThreadLocale()) {
        EXPECT_TRUE(SetThreadLocale(locale)) << "locale " << std::hex << locale;
    }
    ~ThreadLocale() { SetThreadLocale(saved_); }
    ThreadLocale(const ThreadLocale&) = delete;
    ThreadLocale& operator=(const ThreadLocale&) = delete;

private:
    LCID saved_;
};

struct LocaleCase {
    const char* why;
    LANGID language;
    char separator;
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << std::hex << c.language; }

const LocaleCase kLocaleCases[] = {
    {"French (France): a comma", MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), ','},
    {"English (United States): a full stop", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), '.'},
    {"German (Germany): a comma", MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), ','},
    {"German (Switzerland): a full stop", MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_SWISS), '.'},
};

class ReadNumberSettings : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(ReadNumberSettings, TakesTheSeparatorOfTheThreadLocale) {
    const LocaleCase& c = GetParam();
    SeparatorGuard guard(c.separator == ',' ? '#' : ',');  // start from another value
    {
        ThreadLocale locale(MAKELCID(c.language, SORT_DEFAULT));
        solver::ReadNumberSettings();
    }
    EXPECT_EQ(solver::DecimalSeparator(), c.separator) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Locales, ReadNumberSettings, ::testing::ValuesIn(kLocaleCases));

// The user's own setting (Control Panel, Region) for one test, put back
// afterwards.
class UserDecimalSetting {
public:
    explicit UserDecimalSetting(const char* value) {
        char buffer[16] = {};
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, sizeof buffer);
        saved_ = buffer;
        EXPECT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, value));
    }
    ~UserDecimalSetting() { SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_.c_str()); }
    UserDecimalSetting(const UserDecimalSetting&) = delete;
    UserDecimalSetting& operator=(const UserDecimalSetting&) = delete;

private:
    std::string saved_;
};

// What the program does when Windows announces new regional settings: the
// thread's locale becomes the user's default again, then the separator is
// read.
char SeparatorAfterSettingsChange() {
    const ThreadLocale locale(LOCALE_USER_DEFAULT);
    solver::ReadNumberSettings();
    return solver::DecimalSeparator();
}

TEST(ReadNumberSettingsAgain, FollowsTheUsersSetting) {
    SeparatorGuard guard('#');
    {
        const UserDecimalSetting setting(";");
        EXPECT_EQ(SeparatorAfterSettingsChange(), ';');
        EXPECT_EQ(solver::FormatNumber(0.5L), "0;5");
    }
    {
        const UserDecimalSetting setting(",");
        EXPECT_EQ(SeparatorAfterSettingsChange(), ',');
        EXPECT_EQ(solver::ParseNumber("0,5"), 0.5L);
    }
}

TEST(ReadNumberSettingsAgain, ASettingOfTwoCharactersGivesTheFullStop) {
    SeparatorGuard guard(',');
    const UserDecimalSetting setting(",,");
    EXPECT_EQ(SeparatorAfterSettingsChange(), '.');
}

}  // namespace
