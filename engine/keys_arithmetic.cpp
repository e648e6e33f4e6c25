// Operators, equals, percent and square root, with the shared CommitEntry and BinaryStep.
#include <string>
#include <string_view>

#include "engine/calculator.h"
#include "engine/square_root.h"
#include "engine/text/engine_texts.h"
#include "engine/text/utf8_text.h"

namespace abacor {

namespace {

using C = Calculator;

// Displays after which the first equals adds nothing and shows no result.
bool is_no_result_display(std::string_view show) {
    return show.empty() || show == "0." || is_message(show);
}

}  // namespace

void Calculator::CommitEntry(bool show_result) {
    if (!controls_.T_Show.empty()) untick_auto_load();
    ResultShown = CalcValue::boolean(false);
    if (!EntryActive.is_true()) return;
    const std::string_view trimmed = trim_blanks(controls_.T_Show);
    if (!trimmed.empty()) {
        Operand = CalcValue::text(std::string(trimmed));
        if (Accumulator.is_blank()) Accumulator = Operand;
    }
    PendingOp = CalcValue::text(operator_armed() ? controls_.T_Sign : std::string());
    BinaryStep(show_result);
}

void Calculator::BinaryStep(bool show_result) {
    host_.focus_window();
    if (!Operand.is_blank()) {
        // Texts that are not numbers count as 0; a number too large for a decimal ends the
        // calculation even when no operator is armed, as its result could never be shown.
        const DecimalResult first = Accumulator.to_decimal_or_zero();
        const DecimalResult second = Operand.to_decimal_or_zero();
        if (!first.ok() || !second.ok()) return FailCalculation(kOverflowText);
        Record(TapeKind::operand, CalcValue::decimal(second.value), PendingOp.text_form());

        DecimalResult result;
        bool computed = true;
        if (PendingOp.equals_text(kTimesGlyph)) {
            result = first.value.mul(second.value);
        } else if (PendingOp.equals_text(kDivideGlyph)) {
            if (second.value.is_zero()) return FailCalculation(kDivideByZeroText);
            result = first.value.div(second.value);
        } else if (PendingOp.equals_text(kPlusGlyph)) {
            result = first.value.add(second.value);
        } else if (PendingOp.equals_text(kMinusGlyph)) {
            result = first.value.sub(second.value);
        } else {
            computed = false;
        }
        if (computed) {
            if (!result.ok()) return FailCalculation(kOverflowText);
            Accumulator = CalcValue::decimal(result.value);
            if (show_result) ShowResult();
        }
    }
    LastOperand = Operand;
    Operand = CalcValue::text("");
    EntryActive = CalcValue::boolean(false);
}

void Calculator::FailCalculation(std::string_view message) {
    controls_.T_Show = std::string(message);
    Operand = CalcValue::text("");
    Accumulator = CalcValue::text("");
    controls_.T_Sign.clear();
    controls_.T_Sign_visible = false;
    EntryActive = CalcValue::boolean(false);
    ResultShown = CalcValue::boolean(false);
    calculation_failed_ = true;
    tape_.add(TapeEntry{TapeKind::error, "", std::string(message)});
}

void Calculator::OperatorKey(std::string_view glyph, KeyHandler::Click click) {
    CommitEntry();
    if (Accumulator.is_blank())
        return Decline(is_message(controls_.T_Show) ? kAfterMessageText : kNoNumberText);
    play_prompt_of(click);
    controls_.T_Sign = std::string(glyph);
    controls_.T_Sign_visible = true;
}

void Calculator::Cmd_Addition_Click() {
    OperatorKey(kPlusGlyph, &C::Cmd_Addition_Click);
}
void Calculator::Cmd_Subtration_Click() {
    OperatorKey(kMinusGlyph, &C::Cmd_Subtration_Click);
}
void Calculator::Cmd_Multiplication_Click() {
    OperatorKey(kTimesGlyph, &C::Cmd_Multiplication_Click);
}
void Calculator::Cmd_Division_Click() {
    OperatorKey(kDivideGlyph, &C::Cmd_Division_Click);
}

void Calculator::Cmd_Amount_Click() {
    // A total with or without tax is in the grand total once: equals never repeats it.
    if (tax_result_stands()) return Decline(kTaxResultEqualsText);
    if (!ResultShown.is_true()) return FirstEquals();
    Operand = LastOperand;
    calculation_failed_ = false;
    BinaryStep();
    // A repetition that overflows stops on its message: no entry, nothing added.
    if (calculation_failed_) return;
    EntryActive = CalcValue::boolean(true);
    AddDisplayToGrandTotal();
    RecordResult();
}

void Calculator::FirstEquals() {
    CommitEntry();
    controls_.T_Sign.clear();
    controls_.T_Sign_visible = false;
    EntryActive = CalcValue::boolean(false);
    ResultShown = CalcValue::boolean(true);
    if (is_no_result_display(controls_.T_Show)) {
        ResultShown = CalcValue::boolean(false);
        return;
    }
    AddDisplayToGrandTotal();
    RecordResult();
}

bool Calculator::operator_armed() const noexcept {
    const std::string& sign = controls_.T_Sign;
    return sign == kPlusGlyph || sign == kMinusGlyph || sign == kTimesGlyph || sign == kDivideGlyph;
}

void Calculator::AddDisplayToGrandTotal() {
    if (GrandTotal == kOverflowText) return;  // stays so until AC
    const DecimalResult total = CalcValue::text(GrandTotal).to_decimal_or_zero();
    const DecimalResult shown = CalcValue::text(controls_.T_Show).to_decimal_or_zero();
    const DecimalResult sum = total.ok() && shown.ok() ? total.value.add(shown.value)
                                                       : DecimalResult{DecimalStatus::overflow, {}};
    GrandTotal = sum.ok() ? sum.value.to_string() : std::string(kOverflowText);
}

void Calculator::Cmd_Percent_Click() {
    BeginEntry();
    const DecimalResult x = CalcValue::text(controls_.T_Show).to_decimal_or_zero();
    const DecimalResult a = Accumulator.to_decimal_or_zero();
    if (!x.ok() || !a.ok()) return FailCalculation(kOverflowText);
    const DecimalResult share = x.value.div(Decimal::from_int(100));
    if (!share.ok()) return FailCalculation(kOverflowText);
    const DecimalResult percentage = share.value.mul(a.value);
    if (!percentage.ok()) return FailCalculation(kOverflowText);
    Record(TapeKind::percent, CalcValue::decimal(x.value), "%");
    controls_.T_Show = percentage.value.to_string();
    DropLeadingZero();
}

void Calculator::Cmd_Evolution_Click() {
    const std::string& show = controls_.T_Show;
    if (show.empty() || show == "-") return Decline(kNoNumberText);
    if (is_message(show)) return Decline(kAfterMessageText);
    if (show.front() == '-') return Decline(kNegativeRootText);
    const std::optional<double> root = square_root_of_text(show);
    if (!root) return Decline(kNoNumberText);  // no number a double can hold
    Record(TapeKind::root, CalcValue::text(show), "√");

    if (operator_armed() && typing()) {
        // Operator armed and a number typed: the root takes the typed number's place and the
        // operation completes as equals does, announced once as a root.
        controls_.T_Show = CalcValue::real(*root).text_form();
        RootPending = CalcValue::boolean(true);
        FirstEquals();
        RootPending = CalcValue::boolean(false);  // not consumed when the step failed
        return;
    }

    // Otherwise the root is the result of the calculation: equals' commit with no operator,
    // the root shown once, and the grand total grows by what is shown.
    const bool radicand_is_open_point = trim_blanks(show) == "0.";
    untick_auto_load();
    if (EntryActive.is_true()) LastOperand = CalcValue::text(std::string(trim_blanks(show)));
    Operand = CalcValue::text("");
    PendingOp = CalcValue::text("");
    host_.focus_window();
    Accumulator = CalcValue::real(*root);
    controls_.T_Sign.clear();
    controls_.T_Sign_visible = false;
    EntryActive = CalcValue::boolean(false);
    ResultShown = CalcValue::boolean(!radicand_is_open_point);
    RootPending = CalcValue::boolean(true);
    ShowResult();
    if (!radicand_is_open_point) {
        AddDisplayToGrandTotal();
        RecordResult();
    }
}

}  // namespace abacor
