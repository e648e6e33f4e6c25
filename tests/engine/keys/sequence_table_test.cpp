// Runs every row of sequences.txt: tokens => expected fields.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/text_table.h"
#include "tools/keys/key_script.h"

namespace {

struct Row {
    int line = 0;
    std::string id;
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

std::vector<Row> load_rows() {
    std::vector<Row> rows;
    for (const auto& table_row : abacor::testing::read_text_table(ABACOR_KEY_TABLE)) {
        const std::string& line = table_row.text;
        Row row;
        row.line = table_row.line;
        row.id = table_row.id;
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

// Shown in test names and failures instead of the row's bytes.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.id << " (line " << row.line << ")";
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

INSTANTIATE_TEST_SUITE_P(Table, KeySequence, testing::ValuesIn(load_rows()),
                         [](const testing::TestParamInfo<Row>& row_info) {
                             return row_info.param.id;
                         });

TEST(KeySequenceTable, IsReadable) {
    EXPECT_GT(load_rows().size(), 0u);
}

}  // namespace
