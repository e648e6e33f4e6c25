// Construction, the load step, the reload, and the keys that only reach the window or the voice_.
#include "engine/calculator.h"

#include <cassert>
#include <utility>

#include "engine/text/engine_texts.h"

namespace abacor {
Calculator::Calculator(EngineHost& host) : host_(host) {}

void Calculator::Form_Load() {
    EntryActive = CalcValue::boolean(false);
    controls_.T_Sign.clear();
    controls_.T_Sign_visible = false;
    controls_.Combo_Cut = std::string(kModeNone);
    // Characters, not string literals, here and below: GCC 12 at -O3 warns falsely that copying
    // a one-character literal into a string may overlap (-Wrestrict).
    controls_.Combo_Dot = '0';
    // The places list follows the mode from the start, not only after the first pick.
    Combo_Cut_Click();
    GrandTotal = '0';
    check_invariants();
}

void Calculator::Reload() {
    // The controls come back in their layout state; the fields survive the closed window.
    controls_ = Controls{};
    under_rate_.reset();
    note_.clear();
    Form_Load();
}

void Calculator::Press(const KeySpec& key) {
    LiftRateOver();
    note_.clear();
    if (std::exchange(paste_fresh_, false) && key.starts_new_number) {
        // Unlike a recalled register, a pasted number is not typed on: the digit begins anew,
        // while an operator still commits the pasted number.
        EntryActive = CalcValue::boolean(false);
    }
    (this->*key.click.click_)();
    check_invariants();
}

bool Calculator::SetRoundingMode(std::string_view mode) {
    if (mode != kModeNone && mode != kModeCut && mode != kModeRound) return false;
    controls_.Combo_Cut = std::string(mode);
    Combo_Cut_Click();
    check_invariants();
    return true;
}

bool Calculator::SetPlaces(std::string_view places) {
    if (places.size() != 1 || places[0] < '0' || places[0] > '4') return false;
    controls_.Combo_Dot = std::string(places);
    check_invariants();
    return true;
}

void Calculator::SetAutoCopy(bool ticked) {
    controls_.C_AutoCopy = ticked;
    check_invariants();
}

void Calculator::SetVoice(bool on) {
    voice_.VoiceOn = on;
    controls_.T_SoundSign_visible = on;
    check_invariants();
}

void Calculator::SetReadout(bool on) {
    readout_ = on;
    check_invariants();
}

void Calculator::check_invariants() const {
    const Controls& k = controls_;
    const auto is_glyph = [](std::string_view text) {
        return text == kPlusGlyph || text == kMinusGlyph || text == kTimesGlyph ||
               text == kDivideGlyph;
    };
    assert(k.T_Sign_visible == !k.T_Sign.empty() && "the indicator shows exactly its glyph");
    assert(
        (k.T_Sign.empty() || is_glyph(k.T_Sign) || k.T_Sign == kRateSign || tax_result_stands()) &&
        "the indicator holds a glyph or a tax key's mark");
    assert((k.T_Sign == kRateSign) == under_rate_.has_value() && "the rate covers the display");
    assert((!tax_result_stands() || (ResultShown.is_true() && tax_result_.key != nullptr)) &&
           "a tax mark stands over its result");
    assert((PendingOp.is_blank() || is_glyph(PendingOp.text_form())) && "PendingOp is a glyph");
    assert(k.Timer1_enabled == k.C_AutoLoad && "capture's timer follows its box");
    assert(k.Combo_Dot_enabled == (k.Combo_Cut != kModeNone) && "places only with rounding");
    assert((!k.T_SoundSign_visible || voice_.is_on()) && "the voice sign only with voice");
    assert(!ZeroCutFlag && !RootPending.is_true() && Operand.is_blank() &&
           "one key's scratch fields are clear between keys");
    assert((!ResultShown.is_true() || !is_glyph(k.T_Sign)) && "a result stands without operator");
    assert((GrandTotal.empty() || GrandTotal == kOverflowText ||
            CalcValue::text(GrandTotal).to_decimal().ok()) &&
           "the grand total is a number in range or overflowed");
    assert((k.T_Memory.empty() || k.T_Memory == kOverflowText ||
            CalcValue::text(k.T_Memory).to_decimal().status != DecimalStatus::invalid) &&
           "the register holds a number or overflowed");
    (void)is_glyph;
    (void)k;
}

void Calculator::Cmd_Sound_Click() {
    // Decided by the indicator, not by VoiceOn: after a reload the two disagree on purpose.
    if (controls_.T_SoundSign_visible) {
        voice_.VoiceOn = false;
        controls_.T_SoundSign_visible = false;
    } else {
        voice_.VoiceOn = true;
        controls_.T_SoundSign_visible = true;
    }
    play_prompt_of(&Calculator::Cmd_Sound_Click);
}

void Calculator::Decline(std::string_view why) {
    note_ = std::string(why);
    host_.request_window_action(WindowAction::flash);
}

void Calculator::Cmd_Help_Click() {
    host_.request_window_action(WindowAction::help);
}

std::string_view Calculator::prompt_of(KeyHandler::Click click) noexcept {
    for (const KeySpec& key : key_table()) {
        if (key.click.click_ != click) continue;
        assert(!key.prompt.empty() && "a key that speaks has its prompt in the table");
        return key.prompt;
    }
    assert(false && "every handler has its row in the key table");
    return {};
}

void Calculator::play_prompt_of(KeyHandler::Click click) {
    voice_.PlayPrompt(host_, prompt_of(click), kPromptType);
}

}  // namespace abacor
