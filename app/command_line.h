// The program's own command line: --help and --version, and Qt's options passed through. Read
// before the application object exists, so that neither answer needs a display.
#pragma once

#include <optional>
#include <string>

namespace abacor {

struct CommandLineOutcome {
    bool start = true;  // false: exit with exit_code after writing the texts, or save the tape
    int exit_code = 0;
    std::string out;  // for standard output
    std::string err;  // for standard error
    // --save-tape FILE [--day DAY]: the tape written to FILE, without a window.
    std::optional<std::string> save_tape;
    std::string day;
};

enum class HelpLanguage { english, chinese };

// The language of the answers: Chinese when the locale of messages is Chinese, that is when the
// first of LC_ALL, LC_MESSAGES and LANG that is set and not empty starts with "zh"; English
// otherwise. Null stands for a variable that is not set.
HelpLanguage help_language(const char* lc_all, const char* lc_messages, const char* lang) noexcept;
// The same, read from the environment.
HelpLanguage help_language_of_environment() noexcept;

// Reads argv[1..argc-1]. Options of Qt (-platform NAME, -style=NAME, ...) are accepted and left
// for QApplication, --save-tape FILE and --day DAY are read; anything else is refused with exit
// code 2, and so is --day without --save-tape.
CommandLineOutcome read_command_line(int argc, const char* const* argv,
                                     HelpLanguage language = HelpLanguage::english);

// The text of --help.
std::string usage_text(HelpLanguage language = HelpLanguage::english);

}  // namespace abacor
