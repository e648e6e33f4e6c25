// One reader for the text tables of cases (key sequences, expressions, decimal answers): lines
// that are empty or start with '#' are skipped, every other line is a row with a stable id.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace abacor::testing {

struct TextRow {
    int line = 0;      // 1-based, for messages
    std::string text;  // the line as written
    std::string id;    // stable across edits elsewhere in the file; usable in a test name
};

// The rows of the table at `path`; an unreadable file gives none. With `id_column`, a row's id
// is its first field (up to the first tab); without, a hash of its text.
std::vector<TextRow> read_text_table(const std::string& path, bool id_column = false);

// `text` split at every `separator`, empty fields kept.
std::vector<std::string> split_fields(std::string_view text, char separator);

}  // namespace abacor::testing
