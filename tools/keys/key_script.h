// The token language of abacor-keys: keys, settings, clipboard, keyboard and reload, applied to
// an engine in the state right after the main window's load step.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/calculator.h"
#include "tools/keys/recording_host.h"

namespace abacor::keys {

// A calculator with a recording host, loaded as the main window loads it.
class Session {
  public:
    Session() { calculator.Form_Load(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    RecordingHost host;
    Calculator calculator{host};
    bool grouping = false;               // the display drawn with digit-group marks
    bool padding = false;                // results drawn with the places of the list
    std::optional<std::string> capital;  // what the last `capital` token gave
};

using Step = std::function<void(Session&)>;

// The step a token stands for; nothing for a token the language does not have.
std::optional<Step> parse_token(std::string_view token);

// The text of a `clip=` token with \n, \t and \\ resolved; nothing for another escape.
std::optional<std::string> unescape(std::string_view text);
// A value as printed: backslash, line feed and tab written as \\, \n and \t.
std::string escape(std::string_view value);

// The printed fields, in output order, values escaped.
std::vector<std::pair<std::string, std::string>> state_fields(const Session& session);
// The printed block: one "name: value" line per field.
std::string format_state(const Session& session);

// The whole program: arguments without the program name; returns the exit status.
int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace abacor::keys
