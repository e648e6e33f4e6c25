// An engine host with no window and no sound: it keeps what the engine asked of it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_host.h"

namespace abacor::keys {

std::string_view action_name(WindowAction action) noexcept;

class RecordingHost : public EngineHost {
  public:
    struct Prompt {
        std::string name;
        std::string type;
    };

    std::string clipboard;        // what the clipboard holds
    std::vector<Prompt> prompts;  // prompts started, in order
    std::vector<WindowAction> actions;
    std::vector<std::string> clipboard_writes;
    int focus_requests = 0;

    void start_prompt(std::string_view name, std::string_view type) override;
    void write_clipboard(const std::string& text) override;
    void focus_window() override { ++focus_requests; }
    void request_window_action(WindowAction action) override { actions.push_back(action); }
};

}  // namespace abacor::keys
