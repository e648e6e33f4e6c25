// What the engine may ask of the world around it; the window and the test driver implement it.
#pragma once

#include <string>
#include <string_view>

#include "voice/voice_switch.h"

namespace abacor {

// tape: widen the window on the tape's tab. flash: a key did nothing; flash the display and
// show the engine's note().
enum class WindowAction { help, swap, exit, tape, flash };

// start_prompt (from PromptStarter) starts a prompt that voice has already let through.
class EngineHost : public PromptStarter {
  public:
    // Empties the system clipboard and puts `text` on it.
    virtual void write_clipboard(const std::string& text) = 0;
    // Gives the main window the keyboard focus.
    virtual void focus_window() = 0;
    // F1, F2, Alt+F4 and the like: the window carries them out.
    virtual void request_window_action(WindowAction action) = 0;
};

// A host that does nothing, for tests and benchmarks that only look at the state.
class NullEngineHost : public EngineHost {
  public:
    void start_prompt(std::string_view, std::string_view) override {}
    void write_clipboard(const std::string&) override {}
    void focus_window() override {}
    void request_window_action(WindowAction) override {}
};

}  // namespace abacor
