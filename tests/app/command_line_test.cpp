// The command line read before Qt starts: answers, refusals, and Qt's options let through.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/abacor_version.h"

namespace abacor {
namespace {

CommandLineOutcome read(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "abacor");
    return read_command_line(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutput) {
    for (const char* help : {"--help", "-h"}) {
        const CommandLineOutcome outcome = read({help});
        EXPECT_FALSE(outcome.start);
        EXPECT_EQ(outcome.exit_code, 0);
        EXPECT_EQ(outcome.out, usage_text());
        EXPECT_TRUE(outcome.err.empty());
    }
    for (const char* version : {"--version", "-v"}) {
        const CommandLineOutcome outcome = read({version});
        EXPECT_FALSE(outcome.start);
        EXPECT_EQ(outcome.exit_code, 0);
        EXPECT_EQ(outcome.out, std::string("abacor ") + ABACOR_VERSION + "\n");
    }
    // Read in order: an answer before a later bad argument still answers.
    EXPECT_EQ(read({"-style", "fusion", "--version", "--bogus"}).exit_code, 0);
}

TEST(CommandLine, QtOptionsStartTheProgram) {
    const std::vector<std::vector<const char*>> cases = {
        {},
        {"-platform", "xcb"},
        {"--platform", "offscreen", "-style", "Fusion"},
        {"-style=fusion", "-reverse", "-qwindowtitle", "--help"},  // a value is never an option
        {"-display", ":3", "-geometry", "200x100", "-name", "calc", "-session", "s1"},
        {"-platformtheme", "gtk3", "-stylesheet", "x.qss", "-fontengine=freetype"},
        {"--"},
    };
    for (const auto& arguments : cases) {
        const CommandLineOutcome outcome = read(arguments);
        EXPECT_TRUE(outcome.start) << outcome.err;
        EXPECT_TRUE(outcome.out.empty());
        EXPECT_TRUE(outcome.err.empty());
    }
}

TEST(CommandLine, AnythingElseIsRefusedWithOneLineAndTheUsage) {
    const std::vector<std::pair<std::vector<const char*>, std::string>> cases = {
        {{"--bogus"}, "abacor: unknown option '--bogus'"},
        {{"-x"}, "abacor: unknown option '-x'"},
        {{"-platform=xcb"}, "abacor: unknown option '-platform=xcb'"},
        {{"--help=yes"}, "abacor: unknown option '--help=yes'"},
        {{"file.txt"}, "abacor: unexpected argument 'file.txt'"},
        {{"-"}, "abacor: unexpected argument '-'"},
        {{"--", "x"}, "abacor: unexpected argument 'x'"},
        {{"-platform"}, "abacor: option '-platform' needs a value"},
        {{"-reverse", "--nope", "--help"}, "abacor: unknown option '--nope'"},
        // Control characters never reach the terminal.
        {{"--a\x1b[2Jb\n"}, "abacor: unknown option '--a?[2Jb?'"},
    };
    for (const auto& [arguments, message] : cases) {
        const CommandLineOutcome outcome = read(arguments);
        EXPECT_FALSE(outcome.start);
        EXPECT_EQ(outcome.exit_code, 2);
        EXPECT_TRUE(outcome.out.empty());
        EXPECT_EQ(outcome.err, message + "\n" + usage_text());
    }
}

}  // namespace
}  // namespace abacor
