#include "app/command_line.h"

#include <array>
#include <cstdlib>
#include <optional>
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

// The refusals, in both languages.
enum class Refusal { unknown_option, unexpected_argument, needs_value, day_alone };

CommandLineOutcome refuse(Refusal why, const std::string& argument, HelpLanguage language) {
    const bool chinese = language == HelpLanguage::chinese;
    std::string message;
    switch (why) {
        case Refusal::unknown_option:
            message = chinese ? "未知选项 '" + argument + "'" : "unknown option '" + argument + "'";
            break;
        case Refusal::unexpected_argument:
            message = chinese ? "多余的参数 '" + argument + "'"
                              : "unexpected argument '" + argument + "'";
            break;
        case Refusal::needs_value:
            message = chinese ? "选项 '" + argument + "' 需要一个值"
                              : "option '" + argument + "' needs a value";
            break;
        case Refusal::day_alone:
            message = chinese ? "选项 '--day' 只能与 '--save-tape' 一起使用"
                              : "option '--day' goes with '--save-tape'";
            break;
    }
    CommandLineOutcome outcome;
    outcome.start = false;
    outcome.exit_code = 2;
    outcome.err = (chinese ? "abacor：" : "abacor: ") + message + "\n" + usage_text(language);
    return outcome;
}

constexpr std::string_view kEnglishUsage =
    "Usage: abacor [OPTION] [QT-OPTION]...\n"
    "Start the Abacor desktop calculator: an always-on-top keypad calculator with\n"
    "decimal arithmetic, a memory and a grand total, voice prompts in Mandarin and an\n"
    "expression window (F2).\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n"
    "  --save-tape FILE [--day YYYY-MM-DD]\n"
    "                 write the tape (or one day of it) to FILE as text, CSV or PDF,\n"
    "                 by its extension (.txt, .csv, .pdf), and exit; a running\n"
    "                 calculator's tape is only read\n"
    "\n"
    "Qt's own options, such as -platform NAME, -style NAME or -display DISPLAY,\n"
    "are passed to Qt.\n"
    "\n"
    "Keys beside the keypad's (all of them are listed in abacor(1)):\n"
    "  %                 percent, as B\n"
    "  Ctrl+V, Shift+Insert  take a copied number into the display\n"
    "  Ctrl+D            copy the amount in Chinese capitals\n"
    "  T, Shift+T        +税 (add tax) and −税 (take tax out); again: the tax\n"
    "  Ctrl+T            税率 (the tax rate, 13 at first): set by a typed number\n"
    "  F4                the tape of this and earlier sessions\n"
    "\n"
    "The tape is kept in $XDG_DATA_HOME/Abacor/tape.txt (without XDG_DATA_HOME:\n"
    "~/.local/share/Abacor/tape.txt). The tape's 另存为… (save as) writes it, or one\n"
    "day of it, as text or CSV; a right click on a line copies its number, its value\n"
    "used or its capitals. The tape's 清空 (clear) button empties it; deleting that\n"
    "file while the calculator is closed removes it.\n";

constexpr std::string_view kChineseUsage =
    "用法：abacor [选项] [QT选项]...\n"
    "启动 Abacor 桌面计算器：置顶的按键计算器，十进制运算，缓存与累计，普通话语音\n"
    "提示，以及表达式计算窗口（F2）。\n"
    "\n"
    "  -h, --help     显示本帮助并退出\n"
    "  -v, --version  显示版本并退出\n"
    "  --save-tape 文件 [--day 年-月-日]\n"
    "                 把计算记录（或其中一天）按扩展名（.txt、.csv、.pdf）存为文本、\n"
    "                 CSV 或 PDF 后退出；正在运行的计算器的记录只被读取\n"
    "\n"
    "Qt 自身的选项，如 -platform 名称、-style 名称、-display 显示器，交给 Qt 处理。\n"
    "\n"
    "计算器按键之外另有的快捷键（全部按键见 abacor(1)）：\n"
    "  %                 百分比，与 B 相同\n"
    "  Ctrl+V, Shift+Insert  把复制的数字粘贴到显示框\n"
    "  Ctrl+D            复制大写金额\n"
    "  T, Shift+T        加税（+税）与去税（−税，价税分离）；再按一次为税额\n"
    "  Ctrl+T            税率（初始为13）：先输入数值再按为设置\n"
    "  F4                计算记录（本次和以前的计算）\n"
    "\n"
    "计算记录保存在 $XDG_DATA_HOME/Abacor/tape.txt（未设置 XDG_DATA_HOME 时为\n"
    "~/.local/share/Abacor/tape.txt）。计算记录下方的“另存为…”把全部或某一天的\n"
    "记录存为文本或 CSV；右键单击一行可复制此数、计算值或大写金额。\n"
    "“清空”按钮清空记录；关闭计算器后删除该文件，即可彻底删除记录。\n";

bool starts_with_zh(const char* value) {
    return value[0] == 'z' && value[1] == 'h';
}

}  // namespace

HelpLanguage help_language(const char* lc_all, const char* lc_messages, const char* lang) noexcept {
    for (const char* value : {lc_all, lc_messages, lang}) {
        if (value != nullptr && value[0] != '\0')
            return starts_with_zh(value) ? HelpLanguage::chinese : HelpLanguage::english;
    }
    return HelpLanguage::english;
}

HelpLanguage help_language_of_environment() noexcept {
    return help_language(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string usage_text(HelpLanguage language) {
    return std::string(language == HelpLanguage::chinese ? kChineseUsage : kEnglishUsage);
}

CommandLineOutcome read_command_line(int argc, const char* const* argv, HelpLanguage language) {
    CommandLineOutcome outcome;
    std::optional<std::string> day;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i] != nullptr ? argv[i] : "";
        if (argument == "-h" || argument == "--help") {
            return {false, 0, usage_text(language), {}, {}, {}};
        }
        if (argument == "-v" || argument == "--version") {
            return {false, 0, "abacor " ABACOR_VERSION "\n", {}, {}, {}};
        }
        if (argument == "--") {
            // The program takes no operands.
            if (i + 1 < argc)
                return refuse(Refusal::unexpected_argument, printable(argv[i + 1]), language);
            break;
        }
        if (argument.size() < 2 || argument[0] != '-') {
            return refuse(Refusal::unexpected_argument, printable(argument), language);
        }
        if (argument == "--save-tape" || argument == "--day") {
            if (i + 1 >= argc || argv[i + 1] == nullptr) {
                return refuse(Refusal::needs_value, printable(argument), language);
            }
            (argument == "--day" ? day : outcome.save_tape) = std::string(argv[++i]);
            continue;
        }
        std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
        if (const auto equals = name.find('='); equals != std::string_view::npos) {
            if (one_of(name.substr(0, equals), kQtAssignedOptions)) continue;
        } else if (one_of(name, kQtFlags)) {
            continue;
        } else if (one_of(name, kQtOptionsWithValue)) {
            if (i + 1 >= argc) {
                return refuse(Refusal::needs_value, printable(argument), language);
            }
            ++i;
            continue;
        }
        return refuse(Refusal::unknown_option, printable(argument), language);
    }
    if (day) {
        if (!outcome.save_tape) return refuse(Refusal::day_alone, "--day", language);
        outcome.day = *day;
    }
    outcome.start = !outcome.save_tape;
    return outcome;
}

}  // namespace abacor
