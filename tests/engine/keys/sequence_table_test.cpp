// Runs every row of sequences.txt: tokens => expected fields. A row is shown by its section and
// line, which ctest takes as the row's test name:
// sequences/KeySequence.EndsInExpectedState/memory_register_and_grand_total:L163.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/text_table.h"
#include "tools/keys/key_script.h"

namespace {

struct Row {
    int line = 0;
    std::string section;  // as a test name takes it
    std::string text;
    std::vector<std::string> tokens;
    std::vector<std::pair<std::string, std::string>> expected;
};

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Blank-separated tokens; a token in double quotes may hold blanks.
std::vector<std::string> split_tokens(const std::string& text) {
    std::vector<std::string> tokens;
    std::size_t at = 0;
    while (true) {
        at = text.find_first_not_of(" \t", at);
        if (at == std::string::npos) break;
        std::size_t end = 0;
        if (text[at] == '"') {
            end = text.find('"', at + 1);
            tokens.push_back(text.substr(at + 1, end - at - 1));
            at = end == std::string::npos ? end : end + 1;
            if (at == std::string::npos) break;
            continue;
        }
        end = text.find_first_of(" \t", at);
        tokens.push_back(text.substr(at, end == std::string::npos ? end : end - at));
        at = end;
        if (at == std::string::npos) break;
    }
    return tokens;
}

// A section heading ("# ---- Memory register and grand total ----") up to its first colon,
// comma, bracket or quote, in lower-case words joined by '_': memory_register_and_grand_total.
std::string section_name(const std::string& heading) {
    std::string name;
    bool gap = false;
    for (const char c : heading.substr(0, heading.find_first_of(":,(\""))) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 && std::isalnum(byte)) {
            if (gap && !name.empty()) name += '_';
            name += static_cast<char>(std::tolower(byte));
            gap = false;
        } else {
            gap = true;
        }
    }
    return name.empty() ? "section" : name;
}

// The section of each line of the table, by line number (1-based); rows above the first heading
// are in "table".
std::vector<std::string> line_sections(const std::string& path) {
    constexpr std::string_view kOpen = "# ---- ", kClose = " ----";
    std::vector<std::string> sections{""};
    std::string current = "table";
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with(kOpen) && line.ends_with(kClose) &&
            line.size() > kOpen.size() + kClose.size()) {
            current =
                section_name(line.substr(kOpen.size(), line.size() - kOpen.size() - kClose.size()));
        }
        sections.push_back(current);
    }
    return sections;
}

std::vector<Row> load_rows() {
    std::vector<Row> rows;
    const std::vector<std::string> sections = line_sections(ABACOR_KEY_TABLE);
    for (const auto& table_row : abacor::testing::read_text_table(ABACOR_KEY_TABLE)) {
        const std::string& line = table_row.text;
        Row row;
        row.line = table_row.line;
        row.section = static_cast<std::size_t>(row.line) < sections.size()
                          ? sections[static_cast<std::size_t>(row.line)]
                          : "table";
        row.text = line;
        const auto arrow = line.find("=>");
        if (arrow == std::string::npos) {
            row.expected.push_back({"<row without =>", ""});
            rows.push_back(row);
            continue;
        }
        row.tokens = split_tokens(line.substr(0, arrow));
        for (const std::string& field :
             abacor::testing::split_fields(line.substr(arrow + 2), '|')) {
            const auto colon = field.find(':');
            const std::string name = trimmed(field.substr(0, colon));
            const std::string value =
                colon == std::string::npos ? "<missing colon>" : trimmed(field.substr(colon + 1));
            row.expected.push_back({name, value});
        }
        rows.push_back(row);
    }
    return rows;
}

// Shown in test names and failures instead of the row's bytes; no blanks, as a test name.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.section << ":L" << row.line;
}

class KeySequence : public testing::TestWithParam<Row> {};

TEST_P(KeySequence, EndsInExpectedState) {
    const Row& row = GetParam();
    SCOPED_TRACE("sequences.txt:" + std::to_string(row.line) + ": " + row.text);
    abacor::keys::Session session;
    for (const std::string& token : row.tokens) {
        const auto step = abacor::keys::parse_token(token);
        ASSERT_TRUE(step) << "unknown token " << token;
        (*step)(session);
    }
    std::map<std::string, std::string> actual;
    for (const auto& [name, value] : abacor::keys::state_fields(session)) actual[name] = value;
    for (const auto& [name, value] : row.expected) {
        ASSERT_TRUE(actual.count(name)) << "no field named " << name;
        EXPECT_EQ(actual[name], value) << "field " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(sequences, KeySequence, testing::ValuesIn(load_rows()));

TEST(KeySequenceTable, IsReadable) {
    EXPECT_GT(load_rows().size(), 0u);
}

}  // namespace
