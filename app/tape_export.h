// abacor --save-tape FILE [--day YYYY-MM-DD]: the tape written out as text, CSV or PDF, without
// a window, the tape file only read.
#pragma once

#include <string>

#include "app/command_line.h"

namespace abacor {

struct TapeExport {
    int exit_code = 0;
    std::string err;  // one line for standard error
};

// `folder` holds tape.txt (the data folder when empty). Nothing is left at `file` unless it was
// written whole.
TapeExport save_tape(const std::string& file, const std::string& day, HelpLanguage language,
                     const std::string& folder = {});

// Whether `day` is a date of the calendar written YYYY-MM-DD.
bool is_calendar_day(const std::string& day) noexcept;

}  // namespace abacor
