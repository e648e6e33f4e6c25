// The memory register (the text of T_Memory) and the grand-total key.
#include "engine/calculator.h"
#include "engine/text/engine_texts.h"

namespace abacor {

void Calculator::Cmd_Add_Click() {
    auto& memory = controls_.T_Memory;
    if (memory.empty()) return Decline(kAddToEmptyMemoryText);
    // Overflowed once, it stays so until MS or MC.
    if (memory == kOverflowText) return Decline(kAddToOverflowedMemoryText);
    const DecimalResult stored = CalcValue::text(memory).to_decimal_or_zero();
    const DecimalResult shown = CalcValue::text(controls_.T_Show).to_decimal_or_zero();
    const DecimalResult sum = stored.ok() && shown.ok()
                                  ? stored.value.add(shown.value)
                                  : DecimalResult{DecimalStatus::overflow, {}};
    // A sum beyond the range is never shown as a wrong number.
    memory = sum.ok() ? sum.value.to_string() : std::string(kOverflowText);
    if (shown.ok()) Record(TapeKind::memory, CalcValue::decimal(shown.value), "M+");
}

void Calculator::Cmd_Save_Click() {
    if (EntryActive.is_true()) return Decline(kSaveWhileTypingText);
    // Only a number is stored: an empty display, a lone "-" or a message keep the register.
    const DecimalResult shown = CalcValue::text(controls_.T_Show).to_decimal();
    if (shown.status == DecimalStatus::invalid) return Decline(kNothingToSaveText);
    controls_.T_Memory = controls_.T_Show;
    Record(TapeKind::memory, CalcValue::decimal(shown.value), "MS");
}

void Calculator::Cmd_Read_Click() {
    if (controls_.T_Memory == kOverflowText) return RecallOverflow();
    if (!controls_.T_Memory.empty()) {
        BeginEntry();
        controls_.T_Show = controls_.T_Memory;
        Record(TapeKind::memory, CalcValue::text(controls_.T_Memory), "MR");
    } else {
        Decline(kReadEmptyMemoryText);
    }
    DropLeadingZero();
}

void Calculator::RecallOverflow() {
    // Brought in like any recalled number, then it ends the calculation as an overflowing
    // result does.
    BeginEntry();
    FailCalculation(kOverflowText);
}

void Calculator::Cmd_CM_Click() {
    if (controls_.T_Memory.empty()) return;
    controls_.T_Memory.clear();
    tape_.add(TapeEntry{TapeKind::memory, "", "MC"});
}

void Calculator::Cmd_GT_Click() {
    if (GrandTotal == kOverflowText) return RecallOverflow();
    BeginEntry();
    controls_.T_Show = GrandTotal;
    Record(TapeKind::memory, CalcValue::text(GrandTotal), "GT");
    DropLeadingZero();
    gt_shown_ = controls_.T_Show;
}

}  // namespace abacor
