// The prompt table: the recordings stored with the program (the 23 of the keys and the units
// of a result read aloud), found by name and type.
#pragma once

#include <QByteArray>
#include <string_view>
#include <vector>

namespace abacor {

// Name and type of every recording in the table (prompt_names::kAll).
struct PromptEntry {
    std::string_view name;
    std::string_view type;
};
const std::vector<PromptEntry>& prompt_entries();

// A fresh copy of the whole recording (RIFF file); empty when the table has no such prompt.
// Name and type are compared without regard to letter case.
QByteArray load_prompt(std::string_view name, std::string_view type);

}  // namespace abacor
