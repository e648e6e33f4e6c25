#include "app/command_line.h"

#include <array>
#include <string_view>

#include "app/abacor_version.h"

namespace abacor {
namespace {

// Qt's options as QGuiApplication, QApplication and the xcb platform read them; Qt takes each
// with one dash or two.
constexpr std::array<std::string_view, 15> kQtOptionsWithValue = {
    "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",     "geometry",           "name",          "title",  "visual"};
constexpr std::array<std::string_view, 6> kQtFlags = {"reverse", "widgetcount", "sync",
                                                      "nograb",  "dograb",      "testability"};
// Written as -name=value only.
constexpr std::array<std::string_view, 5> kQtAssignedOptions = {
    "style", "stylesheet", "qmljsdebugger", "dialogs", "fontengine"};

template <std::size_t N>
bool one_of(std::string_view name, const std::array<std::string_view, N>& names) {
    for (std::string_view candidate : names) {
        if (candidate == name) return true;
    }
    return false;
}

// The argument as it may be shown back on one line of a terminal.
std::string printable(std::string_view argument) {
    std::string shown;
    for (char c : argument) {
        const auto byte = static_cast<unsigned char>(c);
        shown += (byte < 0x20 || byte == 0x7f) ? '?' : c;
    }
    return shown;
}

CommandLineOutcome refuse(const std::string& message) {
    CommandLineOutcome outcome;
    outcome.start = false;
    outcome.exit_code = 2;
    outcome.err = "abacor: " + message + "\n" + usage_text();
    return outcome;
}

}  // namespace

std::string usage_text() {
    return "Usage: abacor [OPTION] [QT-OPTION]...\n"
           "Start the Abacor desktop calculator: an always-on-top keypad calculator with\n"
           "decimal arithmetic, a memory and a grand total, voice prompts in Mandarin and an\n"
           "expression window (F2).\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "  -v, --version  show the version and exit\n"
           "\n"
           "Qt's own options, such as -platform NAME, -style NAME or -display DISPLAY,\n"
           "are passed to Qt. The keys are listed in abacor(1).\n";
}

CommandLineOutcome read_command_line(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i] != nullptr ? argv[i] : "";
        if (argument == "-h" || argument == "--help") {
            return {false, 0, usage_text(), {}};
        }
        if (argument == "-v" || argument == "--version") {
            return {false, 0, "abacor " ABACOR_VERSION "\n", {}};
        }
        if (argument == "--") {
            // The program takes no operands.
            if (i + 1 < argc) return refuse("unexpected argument '" + printable(argv[i + 1]) + "'");
            break;
        }
        if (argument.size() < 2 || argument[0] != '-') {
            return refuse("unexpected argument '" + printable(argument) + "'");
        }
        std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
        if (const auto equals = name.find('='); equals != std::string_view::npos) {
            if (one_of(name.substr(0, equals), kQtAssignedOptions)) continue;
        } else if (one_of(name, kQtFlags)) {
            continue;
        } else if (one_of(name, kQtOptionsWithValue)) {
            if (i + 1 >= argc) {
                return refuse("option '" + printable(argument) + "' needs a value");
            }
            ++i;
            continue;
        }
        return refuse("unknown option '" + printable(argument) + "'");
    }
    return {};
}

}  // namespace abacor
