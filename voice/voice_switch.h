// The voice switch and PlayPrompt's decision; pure C++ beside the engine.
#pragma once

#include <optional>
#include <string_view>

namespace abacor {

class PromptStarter {
  public:
    virtual ~PromptStarter() = default;
    virtual void start_prompt(std::string_view name, std::string_view type) = 0;
};

class VoiceSwitch {
  public:
    // Unset until the voice key is first used; only true means on.
    std::optional<bool> VoiceOn;

    // Returns at once while voice is off; otherwise hands the prompt to `starter`.
    void PlayPrompt(PromptStarter& starter, std::string_view name, std::string_view type) const;
    bool is_on() const noexcept { return VoiceOn.value_or(false); }
};

}  // namespace abacor
