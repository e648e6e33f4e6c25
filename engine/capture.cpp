// Clipboard capture: the auto-capture box, its timer and the tick.
#include "engine/calculator.h"
#include "engine/text/capture_rule.h"

namespace abacor {

void Calculator::C_AutoLoad_Click() {
    controls_.Timer1_enabled = controls_.C_AutoLoad;
}

void Calculator::SetAutoLoad(bool ticked) {
    if (controls_.C_AutoLoad != ticked) {
        controls_.C_AutoLoad = ticked;
        C_AutoLoad_Click();
    }
    check_invariants();
}

void Calculator::untick_auto_load() {
    if (!controls_.C_AutoLoad) return;
    controls_.C_AutoLoad = false;
    C_AutoLoad_Click();
}

void Calculator::Timer1_Timer(std::string_view clipboard_text) {
    // The window reads the clipboard asynchronously; a key may have stopped the timer meanwhile.
    if (!controls_.Timer1_enabled) return;
    CapturedText = std::string(captured_part(clipboard_text));
    std::optional<std::string> number = captured_number(clipboard_text);
    if (!number) return;
    LiftRateOver();
    note_.clear();
    if (!typing()) KeepEntryStart();
    gt_shown_.clear();
    controls_.T_Show = std::move(*number);
    if (ResultShown.is_true() && !operator_armed()) {
        ResultShown = CalcValue::boolean(false);
        Accumulator = CalcValue::text("");
        PendingOp = CalcValue::text("");
        controls_.T_Sign.clear();
        controls_.T_Sign_visible = false;
    }
    EntryActive = CalcValue::boolean(true);
    paste_fresh_ = false;  // the captured text is typed on, as ever
    check_invariants();
}

}  // namespace abacor
