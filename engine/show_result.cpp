// The result display and the rounding-mode list.
#include "engine/calculator.h"
#include "engine/text/engine_texts.h"
#include "engine/text/result_text.h"

namespace abacor {

void Calculator::ShowResult() {
    if (RootPending.is_true()) {
        RootPending = CalcValue::boolean(false);
        Play("wav_kf");
    } else {
        Play("wav_dengyu");
    }
    controls_.T_Show = result_display_text(Accumulator, controls_.Combo_Cut,
                                           places_from_text(controls_.Combo_Dot));
    if (controls_.C_AutoCopy) host_.write_clipboard(controls_.T_Show);
}

void Calculator::Combo_Cut_Click() {
    controls_.Combo_Dot_enabled = controls_.Combo_Cut != kModeNone;
}

}  // namespace abacor
