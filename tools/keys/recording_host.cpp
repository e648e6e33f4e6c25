#include "tools/keys/recording_host.h"

namespace abacor::keys {

std::string_view action_name(WindowAction action) noexcept {
    switch (action) {
        case WindowAction::help:
            return "help";
        case WindowAction::swap:
            return "swap";
        case WindowAction::exit:
            return "exit";
        case WindowAction::flash:
            return "flash";
        case WindowAction::tape:
            return "tape";
    }
    return "?";
}

void RecordingHost::start_prompt(std::string_view name, std::string_view type) {
    prompts.push_back({std::string(name), std::string(type)});
}

void RecordingHost::write_clipboard(const std::string& text) {
    clipboard = text;
    clipboard_writes.push_back(text);
}

}  // namespace abacor::keys
