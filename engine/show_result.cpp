// The result display and the rounding-mode list.
#include "engine/calculator.h"
#include "engine/engine_texts.h"
#include "engine/result_text.h"

namespace abacor {

void Calculator::ShowResult() {
    if (RootPending.is_true()) {
        RootPending = CalcValue::boolean(false);
        Play("wav_kf");
    } else {
        Play("wav_dengyu");
    }
    controls.T_Show =
        result_display_text(Accumulator, controls.Combo_Cut, places_from_text(controls.Combo_Dot));
    if (controls.C_AutoCopy) host_.write_clipboard(controls.T_Show);
}

void Calculator::Combo_Cut_Click() {
    controls.Combo_Dot_enabled = controls.Combo_Cut != kModeNone;
}

}  // namespace abacor
