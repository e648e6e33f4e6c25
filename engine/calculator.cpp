// Construction, the load step, the reload, and the keys that only reach the window or the voice.
#include "engine/calculator.h"

#include "engine/engine_texts.h"

namespace abacor {

Calculator::Calculator(EngineHost& host) : host_(host) {}

void Calculator::Form_Load() {
    EntryActive = CalcValue::boolean(false);
    controls.T_Sign.clear();
    controls.T_Sign_visible = false;
    controls.Combo_Cut = std::string(kModeNone);
    controls.Combo_Dot = "0";
    // The places list follows the mode from the start, not only after the first pick.
    Combo_Cut_Click();
    GrandTotal = "0";
}

void Calculator::Reload() {
    // The controls come back in their layout state; the fields survive the closed window.
    controls = Controls{};
    Form_Load();
}

void Calculator::Cmd_Sound_Click() {
    // Decided by the indicator, not by VoiceOn: after a reload the two disagree on purpose.
    if (controls.T_SoundSign_visible) {
        voice.VoiceOn = false;
        controls.T_SoundSign_visible = false;
    } else {
        voice.VoiceOn = true;
        controls.T_SoundSign_visible = true;
    }
    Play("wav_yuyin");
}

void Calculator::Cmd_Help_Click() {
    host_.request_window_action(WindowAction::help);
}

void Calculator::Play(std::string_view prompt) {
    voice.PlayPrompt(host_, prompt, kPromptType);
}

}  // namespace abacor
