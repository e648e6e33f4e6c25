// The result display and the rounding-mode list.
#include "engine/calculator.h"
#include "engine/text/engine_texts.h"
#include "engine/text/result_reading.h"
#include "engine/text/result_text.h"

namespace abacor {

void Calculator::ShowResult() {
    // Whichever key brought the result, it is announced as the root or as equals.
    const bool root = RootPending.is_true();
    if (root) {
        RootPending = CalcValue::boolean(false);
        play_prompt_of(&Calculator::Cmd_Evolution_Click);
    } else if (!readout_) {
        play_prompt_of(&Calculator::Cmd_Amount_Click);
    }
    controls_.T_Show = result_display_text(Accumulator, controls_.Combo_Cut,
                                           places_from_text(controls_.Combo_Dot));
    if (!root && readout_) {
        // One sound: 等于 and the result as shown.
        std::vector<std::string_view> prompts = {prompt_of(&Calculator::Cmd_Amount_Click)};
        const std::vector<std::string_view> reading = result_reading(controls_.T_Show);
        prompts.insert(prompts.end(), reading.begin(), reading.end());
        voice_.PlayPrompts(host_, prompts, kPromptType);
    }
    if (controls_.C_AutoCopy) host_.write_clipboard(controls_.T_Show);
}

void Calculator::Combo_Cut_Click() {
    controls_.Combo_Dot_enabled = controls_.Combo_Cut != kModeNone;
}

}  // namespace abacor
