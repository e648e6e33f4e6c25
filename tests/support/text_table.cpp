#include "tests/support/text_table.h"

#include <cstdint>
#include <cstdio>
#include <fstream>

namespace abacor::testing {
namespace {

// FNV-1a: the id of a row without an id column follows its text, not its place in the file.
std::string hash_id(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    char id[16];
    std::snprintf(id, sizeof id, "r%08x", hash);
    return id;
}

}  // namespace

std::vector<TextRow> read_text_table(const std::string& path, bool id_column) {
    std::vector<TextRow> rows;
    std::ifstream in(path);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        const auto first = text.find_first_not_of(" \t");
        if (first == std::string::npos || text[first] == '#') continue;
        TextRow row{line, text, {}};
        row.id = id_column ? text.substr(0, text.find('\t')) : hash_id(text);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> split_fields(std::string_view text, char separator) {
    std::vector<std::string> fields;
    for (;;) {
        const auto at = text.find(separator);
        fields.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) return fields;
        text.remove_prefix(at + 1);
    }
}

}  // namespace abacor::testing
