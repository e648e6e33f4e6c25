// Loads the prompt player module beside the program on first use. A missing module means no
// sound, never an error.
#pragma once

#include <memory>

#include "voice/voice_switch.h"

namespace abacor {

// The player, or null when the module cannot be loaded.
std::unique_ptr<PromptStarter> load_prompt_player();

// The module's file name, in the program's own folder.
inline constexpr const char* kVoiceModuleName = "abacor_voice_module";

}  // namespace abacor
