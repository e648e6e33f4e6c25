// The result display and the rounding-mode list.
#include "engine/calculator.h"
#include "engine/text/engine_texts.h"
#include "engine/text/result_reading.h"
#include "engine/text/result_text.h"

namespace abacor {

void Calculator::ShowResult() {
    // Whichever key brought the result, it is announced as the root or as equals.
    const bool root = RootPending.is_true();
    RootPending = CalcValue::boolean(false);
    controls_.T_Show = result_display_text(Accumulator, controls_.Combo_Cut,
                                           places_from_text(controls_.Combo_Dot));
    SpeakResult(prompt_of(root ? &Calculator::Cmd_Evolution_Click : &Calculator::Cmd_Amount_Click));
    if (controls_.C_AutoCopy) host_.write_clipboard(controls_.T_Show);
}

void Calculator::SpeakResult(std::string_view prompt) {
    if (!readout_) return voice_.PlayPrompt(host_, prompt, kPromptType);
    // One sound: the key and the result as shown. Results read aloud need no per-key voice,
    // so that a user can have only these.
    std::vector<std::string_view> prompts = {prompt};
    const std::vector<std::string_view> reading = result_reading(controls_.T_Show);
    prompts.insert(prompts.end(), reading.begin(), reading.end());
    host_.start_prompts(prompts, kPromptType);
}

void Calculator::Combo_Cut_Click() {
    controls_.Combo_Dot_enabled = controls_.Combo_Cut != kModeNone;
}

}  // namespace abacor
