// Paste and the paper tape: what each key leaves on the tape, and the tape's own operations.
#include "engine/calculator.h"
#include "engine/text/paste_rule.h"

namespace abacor {

bool Calculator::Paste(std::string_view text) {
    const std::optional<std::string> number = pasted_number(text);
    if (!number) return false;
    LiftRateOver();
    note_.clear();
    // As MR brings in the register: a new entry that the next operator commits.
    BeginEntry();
    controls_.T_Show = *number;
    DropLeadingZero();
    paste_fresh_ = true;
    check_invariants();
    return true;
}

void Calculator::PrependTape(const std::vector<TapeEntry>& earlier) {
    tape_.prepend(earlier);
}

void Calculator::ClearTape() {
    tape_.clear();
}

void Calculator::RestoreTape(const std::deque<TapeEntry>& cleared) {
    tape_.restore(cleared);
    check_invariants();
}

void Calculator::SetTapeClock(std::function<std::string()> clock) {
    tape_.set_clock(std::move(clock));
    check_invariants();
}

void Calculator::Record(TapeKind kind, const CalcValue& number, std::string_view mark) {
    std::string text;
    if (!number.is_empty()) {
        // Texts that are not numbers count as 0 in the arithmetic, and so on the tape.
        const DecimalResult value = number.to_decimal_or_zero();
        if (!value.ok()) return;
        text = value.value.to_string();
    }
    tape_.add(TapeEntry{kind, std::move(text), std::string(mark)});
}

void Calculator::RecordResult() {
    // The result as the display shows it, rounded or cut as the lists say.
    const std::string& shown = controls_.T_Show;
    if (!is_tape_number(shown)) return Record(TapeKind::result, CalcValue::text(shown), "＝");
    TapeEntry entry{TapeKind::result, shown, "＝"};
    // The tape is the record: where the display rounds, it keeps the value used as well.
    const DecimalResult full = Accumulator.to_decimal();
    const DecimalResult seen = Decimal::parse(shown);
    if (full.ok() && seen.ok() && !(full.value == seen.value)) entry.used = full.value.to_string();
    tape_.add(std::move(entry));
}

}  // namespace abacor
