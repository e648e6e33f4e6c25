// The tax keys of 价税分离: 税率, +税 and −税, the rate they use and the result they leave.
#include <optional>
#include <string>
#include <vector>

#include "engine/calculator.h"
#include "engine/text/engine_texts.h"
#include "engine/text/result_reading.h"
#include "voice/prompt_names.h"

namespace abacor {

namespace {

using C = Calculator;

Decimal hundred() noexcept {
    return Decimal::from_int(100);
}

// What a rate the keys take must be: 0 to below 100, at most 4 places.
std::string_view rate_refusal(const DecimalResult& rate) {
    if (!rate.ok() || rate.value.is_negative() || rate.value.compare(hundred()) >= 0)
        return kTaxRateRangeText;
    if (!(rate.value.round(4, Rounding::toward_zero) == rate.value)) return kTaxRatePlacesText;
    return {};
}

// The tax on x at `rate` percent, to 分 half away from zero: of x as the amount without tax
// (`add`), else of x as the total with it.
std::optional<Decimal> tax_of(const Decimal& x, const Decimal& rate, bool add) {
    const DecimalResult base =
        add ? DecimalResult{DecimalStatus::ok, hundred()} : hundred().add(rate);
    if (!base.ok()) return std::nullopt;
    // The product first: exact while it fits, so that only the division rounds, and that far
    // below a 分.
    DecimalResult tax = x.mul(rate);
    if (tax.ok()) {
        tax = tax.value.div(base.value);
    } else {
        // Only an amount near the end of the range, where 分 no longer fit anyway.
        const DecimalResult share = rate.div(base.value);
        tax = share.ok() ? x.mul(share.value) : share;
    }
    if (!tax.ok()) return std::nullopt;
    return tax.value.round(2, Rounding::half_away_from_zero);
}

}  // namespace

bool Calculator::SetTaxRate(std::string_view rate) {
    const DecimalResult value = Decimal::parse(rate);
    if (!rate_refusal(value).empty()) return false;
    tax_rate_ = value.value;
    check_invariants();
    return true;
}

bool Calculator::tax_result_stands() const noexcept {
    const std::string& sign = controls_.T_Sign;
    return sign == kWithTaxSign || sign == kWithoutTaxSign || sign == kTaxSign;
}

void Calculator::Cmd_TaxRate_Click() {
    const DecimalResult typed = CalcValue::text(controls_.T_Show).to_decimal();
    if (!typing() || typed.status == DecimalStatus::invalid) return ShowRateOver();
    if (const std::string_view refusal = rate_refusal(typed); !refusal.empty()) {
        // The typed number stays, to be put right or used otherwise.
        return Decline(refusal);
    }
    tax_rate_ = typed.value;
    Record(TapeKind::tax, CalcValue::decimal(tax_rate_), kTaxRateMark);
    // The number is used up: the calculation goes on as the number found it.
    controls_.T_Show = entry_start_.controls.show;
    controls_.T_Sign = entry_start_.controls.sign;
    controls_.T_Sign_visible = entry_start_.controls.sign_visible;
    Accumulator = entry_start_.accumulator;
    PendingOp = entry_start_.pending_op;
    EntryActive = CalcValue::boolean(entry_start_.entry_active);
    ResultShown = CalcValue::boolean(entry_start_.result_shown);
    gt_shown_.clear();
    ShowRateOver();
}

void Calculator::ShowRateOver() {
    under_rate_ = Covered{controls_.T_Show, controls_.T_Sign, controls_.T_Sign_visible};
    controls_.T_Show = tax_rate();
    controls_.T_Sign = std::string(kRateSign);
    controls_.T_Sign_visible = true;
    play_prompt_of(&C::Cmd_TaxRate_Click);
}

void Calculator::LiftRateOver() {
    if (!under_rate_) return;
    controls_.T_Show = std::move(under_rate_->show);
    controls_.T_Sign = std::move(under_rate_->sign);
    controls_.T_Sign_visible = under_rate_->sign_visible;
    under_rate_.reset();
}

void Calculator::Cmd_TaxPlus_Click() {
    TaxKey(true, &C::Cmd_TaxPlus_Click);
}

void Calculator::Cmd_TaxMinus_Click() {
    TaxKey(false, &C::Cmd_TaxMinus_Click);
}

void Calculator::TaxKey(bool add, KeyHandler::Click click) {
    const std::string_view result_sign = add ? kWithTaxSign : kWithoutTaxSign;
    if (tax_result_stands() && tax_result_.key == click) {
        // The same key again shows the tax, then the total again: both are in the grand total
        // and on the tape already.
        tax_result_.tax_shown = !tax_result_.tax_shown;
        const Decimal& figure = tax_result_.tax_shown ? tax_result_.tax : tax_result_.total;
        Accumulator = CalcValue::decimal(figure);
        if (tax_result_.tax_shown) return ShowTaxFigure(figure, kTaxSign, prompt_names::kTaxAmount);
        return ShowTaxFigure(figure, result_sign, prompt_of(click));
    }
    DecimalResult x = CalcValue::text(controls_.T_Show).to_decimal();
    if (x.status == DecimalStatus::invalid) {
        return Decline(is_message(controls_.T_Show) ? kAfterMessageText : kNoNumberText);
    }
    bool from_grand_total = false;
    if (operator_armed() && typing()) {
        // The pending operation is completed first; its result is only the amount taxed.
        calculation_failed_ = false;
        CommitEntry(false);
        if (calculation_failed_) return;
        x = Accumulator.to_decimal();
    } else {
        // Adding the grand total's own figure back into it is never wanted.
        from_grand_total = typing() && !gt_shown_.empty() && controls_.T_Show == gt_shown_;
        if (!controls_.T_Show.empty()) untick_auto_load();
        host_.focus_window();
    }
    if (!x.ok()) return FailCalculation(kOverflowText);

    Record(TapeKind::tax, CalcValue::decimal(x.value),
           std::string(add ? kAddTaxMark : kTakeTaxMark) + tax_rate() + '%');
    const std::optional<Decimal> tax = tax_of(x.value, tax_rate_, add);
    const DecimalResult total = !tax  ? DecimalResult{DecimalStatus::overflow, {}}
                                : add ? x.value.add(*tax)
                                      : x.value.sub(*tax);
    if (!total.ok()) return FailCalculation(kOverflowText);
    Record(TapeKind::tax, CalcValue::decimal(*tax), kTaxAmountMark);

    Operand = CalcValue::text("");
    PendingOp = CalcValue::text("");
    LastOperand = CalcValue::text("");
    Accumulator = CalcValue::decimal(total.value);
    EntryActive = CalcValue::boolean(false);
    ResultShown = CalcValue::boolean(true);
    tax_result_ = TaxResult{click, *tax, total.value, false};
    ShowTaxFigure(total.value, result_sign, prompt_of(click));
    if (!from_grand_total) AddDisplayToGrandTotal();
    RecordResult();
}

void Calculator::ShowTaxFigure(const Decimal& figure, std::string_view sign,
                               std::string_view prompt) {
    // Exact, whatever the rounding list says: the tax is in 分 already and the parts must add
    // up to the total.
    controls_.T_Show = figure.to_string();
    controls_.T_Sign = std::string(sign);
    controls_.T_Sign_visible = true;
    SpeakResult(prompt);
    if (controls_.C_AutoCopy) host_.write_clipboard(controls_.T_Show);
}

}  // namespace abacor
