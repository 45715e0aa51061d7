// ReadNumberSettings on Linux takes the separator from the locale named by the
// environment, with "." when the locale's radix is not one Windows-1252
// character.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "support.h"

namespace {

using namespace solver_test;

// Sets LC_ALL (and nothing else) for one test, then restores the variable
// and the C library's locale as they were.
class LocaleEnvironment {
public:
    explicit LocaleEnvironment(const char* lcAll) {
        if (const char* old = std::getenv("LC_ALL")) saved_ = old;
        savedLocale_ = std::setlocale(LC_ALL, nullptr);
        setenv("LC_ALL", lcAll, 1);
    }
    ~LocaleEnvironment() {
        if (saved_)
            setenv("LC_ALL", saved_->c_str(), 1);
        else
            unsetenv("LC_ALL");
        std::setlocale(LC_ALL, savedLocale_.c_str());
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    std::optional<std::string> saved_;
    std::string savedLocale_;
};

struct LocaleCase {
    const char* why;
    const char* lcAll;
    char separator;
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.lcAll; }

const LocaleCase kLocaleCases[] = {
    {"French: a comma", "fr_FR.UTF-8", ','},
    {"Pashto: U+066B has no single-byte form", "ps_AF.UTF-8", '.'},
    {"the C locale: a full stop", "C", '.'},
    {"a locale that is not installed falls back to the full stop", "xx_NOWHERE.UTF-8", '.'},
};

class ReadNumberSettings : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(ReadNumberSettings, TakesTheSeparatorOfTheLocale) {
    const LocaleCase& c = GetParam();
    SeparatorGuard guard(c.separator == ',' ? '#' : ',');  // start from another value
    {
        LocaleEnvironment env(c.lcAll);
        solver::ReadNumberSettings();
    }
    EXPECT_EQ(solver::DecimalSeparator(), c.separator) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Locales, ReadNumberSettings, ::testing::ValuesIn(kLocaleCases));

// A re-read after a change of the setting picks up the new separator.
TEST(ReadNumberSettingsAgain, FollowsAChangeOfTheSetting) {
    SeparatorGuard guard(',');
    {
        LocaleEnvironment env("C");
        solver::ReadNumberSettings();
    }
    EXPECT_EQ(solver::FormatNumber(0.5L), "0.5");
    {
        LocaleEnvironment env("fr_FR.UTF-8");
        solver::ReadNumberSettings();
    }
    EXPECT_EQ(solver::FormatNumber(0.5L), "0,5");
    EXPECT_EQ(solver::ParseNumber("0,5"), 0.5L);
}

}  // namespace
