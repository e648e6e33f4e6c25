// The memory register (the text of T_Memory) and the grand-total key.
#include "engine/calculator.h"

namespace abacor {

void Calculator::Cmd_Add_Click() {
    auto& memory = controls_.T_Memory;
    if (memory.empty()) return;
    const DecimalResult stored = CalcValue::text(memory).to_decimal_or_zero();
    const DecimalResult shown = CalcValue::text(controls_.T_Show).to_decimal_or_zero();
    if (!stored.ok() || !shown.ok()) return;
    const DecimalResult sum = stored.value.add(shown.value);
    if (!sum.ok()) return;  // an overflowing sum leaves the register as it was
    memory = sum.value.to_string();
    Record(TapeKind::memory, CalcValue::decimal(shown.value), "M+");
}

void Calculator::Cmd_Save_Click() {
    if (EntryActive.is_true()) return;
    // Only a number is stored: an empty display, a lone "-" or a message keep the register.
    const DecimalResult shown = CalcValue::text(controls_.T_Show).to_decimal();
    if (shown.status == DecimalStatus::invalid) return;
    controls_.T_Memory = controls_.T_Show;
    Record(TapeKind::memory, CalcValue::decimal(shown.value), "MS");
}

void Calculator::Cmd_Read_Click() {
    if (!controls_.T_Memory.empty()) {
        BeginEntry();
        controls_.T_Show = controls_.T_Memory;
        Record(TapeKind::memory, CalcValue::text(controls_.T_Memory), "MR");
    }
    DropLeadingZero();
}

void Calculator::Cmd_CM_Click() {
    if (controls_.T_Memory.empty()) return;
    controls_.T_Memory.clear();
    tape_.add(TapeEntry{TapeKind::memory, "", "MC"});
}

void Calculator::Cmd_GT_Click() {
    BeginEntry();
    controls_.T_Show = GrandTotal;
    Record(TapeKind::memory, CalcValue::text(GrandTotal), "GT");
    DropLeadingZero();
}

}  // namespace abacor
