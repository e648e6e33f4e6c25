// The voice switch and PlayPrompt's decision; pure C++ beside the engine.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace abacor {

class PromptStarter {
  public:
    virtual ~PromptStarter() = default;
    virtual void start_prompt(std::string_view name, std::string_view type) = 0;
    // Several prompts as one sound, one after the other. A starter that cannot join them
    // starts each in turn.
    virtual void start_prompts(const std::vector<std::string_view>& names, std::string_view type) {
        for (const std::string_view name : names) start_prompt(name, type);
    }
};

class VoiceSwitch {
  public:
    // Unset until the voice key is first used; only true means on.
    std::optional<bool> VoiceOn;

    // Returns at once while voice is off; otherwise hands the prompt to `starter`.
    void PlayPrompt(PromptStarter& starter, std::string_view name, std::string_view type) const;
    // The same for prompts heard as one sound.
    void PlayPrompts(PromptStarter& starter, const std::vector<std::string_view>& names,
                     std::string_view type) const;
    bool is_on() const noexcept { return VoiceOn.value_or(false); }
};

}  // namespace abacor
