// The program's own command line: --help and --version, and Qt's options passed through. Read
// before the application object exists, so that neither answer needs a display.
#pragma once

#include <string>

namespace abacor {

struct CommandLineOutcome {
    bool start = true;  // false: exit with exit_code after writing the texts
    int exit_code = 0;
    std::string out;  // for standard output
    std::string err;  // for standard error
};

// Reads argv[1..argc-1]. Options of Qt (-platform NAME, -style=NAME, ...) are accepted and left
// for QApplication; anything else is refused with exit code 2.
CommandLineOutcome read_command_line(int argc, const char* const* argv);

// The text of --help.
std::string usage_text();

}  // namespace abacor
