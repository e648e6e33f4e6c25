// The choices only this program's additions offer, kept in the platform's settings folder.
// The design's own controls are not among them: they start from their defaults every time.
#pragma once

#include <span>

namespace abacor {

class Abacor;

struct RememberedChoices {
    bool grouping = false;   // 数字分组: digit-group marks on the displays
    bool readout = false;    // 结果朗读: results read aloud after 等于
    bool extra_row = false;  // 扩展键行: the keypad's extra row of keys below the grid
};

// One row per choice: the display's menu offers it as a checkable item and the settings keep
// it, both built from these rows alone.
struct RememberedChoice {
    const char* key;    // in the settings file
    const char* label;  // the display menu's item, UTF-8, with its mnemonic
    bool RememberedChoices::*field;
    bool on_by_default;
    // Puts the choice into effect on the window and its views, without keeping it.
    void (Abacor::*apply)(bool on);
    // Whether the menu offers it now; null: always.
    bool (Abacor::*offered)() const;
};

std::span<const RememberedChoice> remembered_choice_rows();
// The row of `field`; every field has one.
const RememberedChoice& remembered_choice_row(bool RememberedChoices::*field);

// What was kept; defaults for anything missing or unreadable.
RememberedChoices read_remembered_choices();
void write_remembered_choices(const RememberedChoices& choices);

}  // namespace abacor
