// The choices only this program's additions offer, kept in the platform's settings folder.
// The design's own controls are not among them: they start from their defaults every time.
#pragma once

namespace abacor {

struct RememberedChoices {
    bool grouping = false;  // 数字分组: digit-group marks on the displays
    bool readout = false;   // 结果朗读: results read aloud after 等于
};

// What was kept; defaults for anything missing or unreadable.
RememberedChoices read_remembered_choices();
void write_remembered_choices(const RememberedChoices& choices);

}  // namespace abacor
