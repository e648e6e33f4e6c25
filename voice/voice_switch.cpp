#include "voice/voice_switch.h"

namespace abacor {

void VoiceSwitch::PlayPrompt(PromptStarter& starter, std::string_view name,
                             std::string_view type) const {
    if (!is_on()) return;
    starter.start_prompt(name, type);
}

}  // namespace abacor
