#include "voice/voice_switch.h"

namespace abacor {

void VoiceSwitch::PlayPrompt(PromptStarter& starter, std::string_view name,
                             std::string_view type) const {
    if (!is_on()) return;
    starter.start_prompt(name, type);
}

void VoiceSwitch::PlayPrompts(PromptStarter& starter, const std::vector<std::string_view>& names,
                              std::string_view type) const {
    if (!is_on() || names.empty()) return;
    starter.start_prompts(names, type);
}

}  // namespace abacor
