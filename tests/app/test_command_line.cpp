// --help and --version: which argument lists ask for them, and what is
// printed. The real program is run without a display by command_line.sh.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

using app::CommandLineRequest;

struct Case {
    const char* reason;
    std::vector<const char*> args;  // after the program's name
    CommandLineRequest expected;
};

class ReadCommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(ReadCommandLineTest, Decides) {
    std::vector<const char*> argv = {"dazudozuv"};
    argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
    argv.push_back(nullptr);
    EXPECT_EQ(app::ReadCommandLine(static_cast<int>(argv.size()) - 1, argv.data()),
              GetParam().expected);
}

const Case kCases[] = {
    {"no argument opens the window", {}, CommandLineRequest::OpenWindow},
    {"long help", {"--help"}, CommandLineRequest::Help},
    {"short help", {"-h"}, CommandLineRequest::Help},
    {"long version", {"--version"}, CommandLineRequest::Version},
    {"short version", {"-v"}, CommandLineRequest::Version},
    {"an unknown argument is ignored", {"--verbose"}, CommandLineRequest::OpenWindow},
    {"a file name is ignored", {"equation.txt"}, CommandLineRequest::OpenWindow},
    {"Qt's own options are left to Qt", {"-platform", "xcb"}, CommandLineRequest::OpenWindow},
    {"an option after ignored arguments still counts", {"x", "-v"}, CommandLineRequest::Version},
    {"the first of two options decides", {"--version", "--help"}, CommandLineRequest::Version},
    {"... in either order", {"-h", "-v"}, CommandLineRequest::Help},
    {"nothing after -- is an option", {"--", "--help"}, CommandLineRequest::OpenWindow},
    {"options are not abbreviated", {"--vers"}, CommandLineRequest::OpenWindow},
    {"options are case-sensitive", {"-H"}, CommandLineRequest::OpenWindow},
    {"options do not combine", {"-hv"}, CommandLineRequest::OpenWindow},
    {"an option glued to a value is not ours", {"--help=all"}, CommandLineRequest::OpenWindow},
};

INSTANTIATE_TEST_SUITE_P(Arguments, ReadCommandLineTest, ::testing::ValuesIn(kCases));

// What a request prints on `out`, with the exit code.
std::pair<int, std::string> Answer(CommandLineRequest request) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int code = app::AnswerCommandLine(request, out, err);
    std::rewind(out);
    std::string text;
    for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
    EXPECT_EQ(std::ftell(err), 0) << "nothing on standard error";
    std::fclose(out);
    std::fclose(err);
    return {code, text};
}

TEST(AnswerCommandLine, VersionNamesTheProgramItsVersionAndItsLicence) {
    const auto [code, text] = Answer(CommandLineRequest::Version);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text.substr(0, text.find('\n')), "dazudozuv " DAZUDOZUV_VERSION);
    EXPECT_NE(text.find("GNU GPL version 3 ou ultérieure"), std::string::npos) << text;
    EXPECT_EQ(text, app::VersionText());
}

TEST(AnswerCommandLine, HelpShowsTheUsageAndBothOptionsInFrench) {
    const auto [code, text] = Answer(CommandLineRequest::Help);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text.substr(0, text.find('\n')), "Utilisation : dazudozuv [OPTION]");
    for (const char* line : {"  -h, --help      affiche cette aide et quitte\n",
                             "  -v, --version   affiche la version et quitte\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_EQ(text.back(), '\n');
}

TEST(AnswerCommandLine, AFailedWriteIsReportedAndFails) {
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(app::AnswerCommandLine(CommandLineRequest::Help, full, err), 1);
    std::fclose(full);
    std::rewind(err);
    char line[200] = {};
    ASSERT_NE(std::fgets(line, sizeof line, err), nullptr);
    EXPECT_EQ(std::string(line).rfind("dazudozuv : écriture impossible sur la sortie standard", 0),
              0u)
        << line;
    std::fclose(err);
}

}  // namespace
