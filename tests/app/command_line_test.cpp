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
        {{"--save-tape"}, "abacor: option '--save-tape' needs a value"},
        {{"--save-tape", "a.txt", "--day"}, "abacor: option '--day' needs a value"},
        {{"--day", "2026-12-13"}, "abacor: option '--day' goes with '--save-tape'"},
        {{"--save-tape", "a.txt", "b.txt"}, "abacor: unexpected argument 'b.txt'"},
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

TEST(CommandLine, SaveTapeTakesAFileAndADay) {
    const CommandLineOutcome whole = read({"--save-tape", "tape.pdf"});
    EXPECT_FALSE(whole.start) << "the tape is saved and the program ends";
    ASSERT_TRUE(whole.save_tape.has_value());
    EXPECT_EQ(*whole.save_tape, "tape.pdf");
    EXPECT_EQ(whole.day, "");
    // The day may come first; a file name that looks like an option is the file's.
    const CommandLineOutcome day = read({"--day", "2026-12-13", "--save-tape", "--help"});
    ASSERT_TRUE(day.save_tape.has_value());
    EXPECT_EQ(*day.save_tape, "--help");
    EXPECT_EQ(day.day, "2026-12-13");
}

TEST(CommandLine, TheLocaleOfMessagesChoosesTheLanguage) {
    constexpr auto zh = HelpLanguage::chinese, en = HelpLanguage::english;
    struct Case {
        const char *lc_all, *lc_messages, *lang;
        HelpLanguage expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", zh},
        {nullptr, nullptr, "zh_TW.UTF-8", zh},
        {nullptr, nullptr, "zh", zh},
        {"zh_CN.UTF-8", nullptr, "en_US.UTF-8", zh},
        {nullptr, "zh_CN.UTF-8", "C", zh},
        {"C", "zh_CN.UTF-8", "zh_CN.UTF-8", en},  // LC_ALL wins
        {"", "", "zh_CN.UTF-8", zh},              // empty counts as unset
        {nullptr, "en_GB.UTF-8", "zh_CN.UTF-8", en},
        {nullptr, nullptr, "en_US.UTF-8", en},
        {nullptr, nullptr, "C.UTF-8", en},
        {nullptr, nullptr, "ja_JP.UTF-8", en},
        {nullptr, nullptr, "z", en},
        {nullptr, nullptr, nullptr, en},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(help_language(c.lc_all, c.lc_messages, c.lang), c.expected)
            << (c.lc_all ? c.lc_all : "-") << ' ' << (c.lc_messages ? c.lc_messages : "-") << ' '
            << (c.lang ? c.lang : "-");
    }
}

TEST(CommandLine, ChineseHelpAndRefusalsSayTheSameThings) {
    const char* help[] = {"abacor", "--help"};
    const CommandLineOutcome chinese = read_command_line(2, help, HelpLanguage::chinese);
    EXPECT_EQ(chinese.out, usage_text(HelpLanguage::chinese));
    EXPECT_NE(chinese.out.find("用法：abacor"), std::string::npos);
    const char* bad[] = {"abacor", "--bogus"};
    EXPECT_EQ(read_command_line(2, bad, HelpLanguage::chinese).err,
              "abacor：未知选项 '--bogus'\n" + usage_text(HelpLanguage::chinese));
    // Both languages name the keys the program adds and where the tape is kept.
    for (const HelpLanguage language : {HelpLanguage::english, HelpLanguage::chinese}) {
        const std::string text = usage_text(language);
        for (const char* needle :
             {"F2", "F4", "Ctrl+V", "Ctrl+D", "%", "abacor(1)", "$XDG_DATA_HOME/Abacor/tape.txt",
              "~/.local/share/Abacor/tape.txt"}) {
            EXPECT_NE(text.find(needle), std::string::npos) << needle;
        }
    }
}

}  // namespace
}  // namespace abacor
