#include "tools/keys/key_script.h"

#include <algorithm>
#include <ostream>

#include "engine/key_codes.h"
#include "engine/key_table.h"
#include "engine/text/amount_capitals.h"
#include "engine/text/digit_grouping.h"
#include "engine/text/engine_texts.h"
#include "engine/text/result_text.h"
#include "engine/text/utf8_text.h"

namespace abacor::keys {

namespace {

// Splits "name=value"; nothing without "=".
std::optional<std::pair<std::string_view, std::string_view>> split_setting(std::string_view token) {
    const auto equals = token.find('=');
    if (equals == std::string_view::npos || equals == 0) return std::nullopt;
    return std::pair{token.substr(0, equals), token.substr(equals + 1)};
}

std::optional<bool> on_off(std::string_view value) {
    if (value == "on") return true;
    if (value == "off") return false;
    return std::nullopt;
}

// UTF-16 code units of one UTF-8 character; nothing unless `text` is exactly one valid one.
std::optional<std::u16string> one_character(std::string_view text) {
    const auto character = decode_character(text);
    if (!character || character->length != text.size()) return std::nullopt;
    char32_t code = character->code;
    if (code < 0x10000) return std::u16string(1, static_cast<char16_t>(code));
    code -= 0x10000;
    return std::u16string{static_cast<char16_t>(0xD800 + (code >> 10)),
                          static_cast<char16_t>(0xDC00 + (code & 0x3FF))};
}

std::optional<Step> char_token(std::string_view value) {
    std::u16string units;
    if (value == "enter") {
        units = u"\r";
    } else if (value == "backspace") {
        units = u"\b";
    } else if (auto character = one_character(value)) {
        units = *character;
    } else {
        return std::nullopt;
    }
    return Step([units](Session& s) {
        for (const char16_t unit : units) s.calculator.Form_KeyPress(unit);
    });
}

std::optional<int> key_code(std::string_view name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return kKeyA + (name[0] - 'A');
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return kKeyA + (name[0] - 'a');
    if (name == "Delete") return kKeyDelete;
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        int number = 0;
        for (const char c : name.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            number = number * 10 + (c - '0');
        }
        if (name[1] != '0' && number >= 1 && number <= 12) return kKeyF1 + number - 1;
    }
    return std::nullopt;
}

// KEY[+shift][+ctrl][+alt] as a key code and its modifier mask.
std::optional<std::pair<int, int>> key_chord(std::string_view value) {
    const auto plus = value.find('+');
    const auto code = key_code(value.substr(0, plus));
    if (!code) return std::nullopt;
    int mask = 0;
    std::string_view rest = plus == std::string_view::npos ? "" : value.substr(plus);
    while (!rest.empty()) {
        rest.remove_prefix(1);  // the '+'
        const auto next = rest.find('+');
        const std::string_view modifier = rest.substr(0, next);
        rest = next == std::string_view::npos ? "" : rest.substr(next);
        int bit = 0;
        if (modifier == "shift") {
            bit = kShiftMask;
        } else if (modifier == "ctrl") {
            bit = kCtrlMask;
        } else if (modifier == "alt") {
            bit = kAltMask;
        } else {
            return std::nullopt;
        }
        if (mask & bit) return std::nullopt;  // each modifier at most once
        mask |= bit;
    }
    return std::pair{*code, mask};
}

std::optional<Step> up_token(std::string_view value) {
    const auto chord = key_chord(value);
    if (!chord) return std::nullopt;
    return Step([key = *chord](Session& s) { s.calculator.Form_KeyUp(key.first, key.second); });
}

std::optional<Step> down_token(std::string_view value) {
    const auto chord = key_chord(value);
    if (!chord) return std::nullopt;
    return Step([key = *chord](Session& s) { s.calculator.Form_KeyDown(key.first, key.second); });
}

// An on|off setting: `apply` gets the choice.
std::optional<Step> switch_step(std::string_view value, void (*apply)(Session&, bool)) {
    const auto on = on_off(value);
    if (!on) return std::nullopt;
    return Step([on = *on, apply](Session& s) { apply(s, on); });
}

std::optional<Step> mode_step(std::string_view value) {
    std::string_view mode;
    if (value == "none") {
        mode = kModeNone;
    } else if (value == "cut") {
        mode = kModeCut;
    } else if (value == "round") {
        mode = kModeRound;
    } else {
        return std::nullopt;
    }
    // Only the list's texts get here, and the engine takes each of them.
    return Step([mode](Session& s) { (void)s.calculator.SetRoundingMode(mode); });
}

std::optional<Step> places_step(std::string_view value) {
    // Checked as the engine checks it, so the step is never refused.
    if (value.size() != 1 || value[0] < '0' || value[0] > '4') return std::nullopt;
    return Step(
        [places = std::string(value)](Session& s) { (void)s.calculator.SetPlaces(places); });
}

std::optional<Step> clip_step(std::string_view value) {
    auto text = unescape(value);
    if (!text) return std::nullopt;
    return Step([text = std::move(*text)](Session& s) { s.host.clipboard = text; });
}

// The tokens of one word and the settings, each with what --help says of it, so the help
// cannot name a token the reader does not take.
struct Word {
    std::string_view token;
    std::string_view meaning;
    void (*step)(Session&);
};

constexpr Word kWords[] = {
    {"esc", "the Esc key", [](Session& s) { s.calculator.Escape(); }},
    {"tick", "one tick of the clipboard capture timer",
     [](Session& s) { s.calculator.Timer1_Timer(s.host.clipboard); }},
    // A refused paste changes nothing, which the printed state shows.
    {"paste", "pastes the clipboard, as Ctrl + V does",
     [](Session& s) { (void)s.calculator.Paste(s.host.clipboard); }},
    {"reload", "the window's load step again", [](Session& s) { s.calculator.Reload(); }},
    {"capital", "adds capital:, the display as an amount in capitals",
     [](Session& s) {
         s.capital = std::string(capitals_or_refusal(
             amount_capitals(std::string_view(s.calculator.controls().T_Show))));
     }},
};

struct Setting {
    std::string_view name;
    std::string_view values;
    std::string_view meaning;
    std::optional<Step> (*parse)(std::string_view value);
};

constexpr Setting kSettings[] = {
    {"mode", "none|cut|round", "小数处理: 不作处理, 直接舍去, 四舍五入", mode_step},
    {"places", "0..4", "保留小数", places_step},
    {"autocopy", "on|off", "自动复制",
     [](std::string_view v) {
         return switch_step(v, [](Session& s, bool on) { s.calculator.SetAutoCopy(on); });
     }},
    {"autoload", "on|off", "自动捕获",
     [](std::string_view v) {
         return switch_step(v, [](Session& s, bool on) { s.calculator.SetAutoLoad(on); });
     }},
    {"grouping", "on|off", "digit-group marks drawn into shown:",
     [](std::string_view v) {
         return switch_step(v, [](Session& s, bool on) { s.grouping = on; });
     }},
    {"padding", "on|off", "results drawn into shown: with the list's places",
     [](std::string_view v) {
         return switch_step(v, [](Session& s, bool on) { s.padding = on; });
     }},
    {"taxrate", "RATE", "税率 in percent, as the window gives it back at start-up",
     [](std::string_view v) {
         // A refused rate changes nothing, which the printed state shows.
         return std::optional<Step>(
             [rate = std::string(v)](Session& s) { (void)s.calculator.SetTaxRate(rate); });
     }},
    {"readout", "on|off", "every result read aloud, voice on or off",
     [](std::string_view v) {
         return switch_step(v, [](Session& s, bool on) { s.calculator.SetReadout(on); });
     }},
    {"clip", "TEXT", "the clipboard's text; \\n, \\t and \\\\ escape", clip_step},
    {"char", "X|enter|backspace", "a typed character", char_token},
    {"down", "KEY[+shift][+ctrl][+alt]", "a key pressed: its release counts with these",
     down_token},
    {"up", "KEY[+shift][+ctrl][+alt]", "a released key: A-Z, F1-F12 or Delete", up_token},
};

// `field` and the blanks that bring what follows to `width`, two at least.
std::string column(std::string field, std::size_t width) {
    field.resize(std::max(field.size() + 2, width), ' ');
    return field;
}

std::string usage() {
    std::string text =
        "usage: abacor-keys [--each] TOKEN...\n"
        "       abacor-keys --list | --help\n"
        "Runs the tokens through the engine as the main window has it after loading, with no\n"
        "window, and prints its state, the tape last; --each prints it after every token. Every\n"
        "token is checked before the first runs: an unknown one ends with status 2.\n"
        "--list prints the keys, one a line: token, name, keyboard binding, recording\n"
        "(tab-separated).\n"
        "\nkeys:\n";
    std::string line;
    for (const KeySpec& key : key_table()) {
        if (!line.empty() && line.size() + 1 + key.token.size() > 78) {
            text += line + '\n';
            line.clear();
        }
        line += line.empty() ? "  " : " ";
        line += key.token;
    }
    text += line + "\n\nwords:\n";
    for (const Word& word : kWords)
        text += column("  " + std::string(word.token), 12) + std::string(word.meaning) + '\n';
    text += "\nsettings:\n";
    for (const Setting& setting : kSettings) {
        text += column("  " + std::string(setting.name) + '=' + std::string(setting.values), 31) +
                std::string(setting.meaning) + '\n';
    }
    return text;
}

// One line a key, in table order: token, name, binding, recording; empty where it has none.
std::string key_list() {
    std::string text;
    for (const KeySpec& key : key_table()) {
        text += std::string(key.token) + '\t' + std::string(key.name) + '\t' + binding_name(key) +
                '\t' + std::string(key.prompt) + '\n';
    }
    return text;
}

std::string yes_no(bool value) {
    return value ? "yes" : "no";
}

}  // namespace

std::optional<Step> parse_token(std::string_view token) {
    if (const KeySpec* key = key_by_token(token)) {
        return Step([key](Session& s) { s.calculator.Press(*key); });
    }
    for (const Word& word : kWords) {
        if (word.token == token) return Step(word.step);
    }
    if (const auto setting = split_setting(token)) {
        for (const Setting& known : kSettings) {
            if (known.name == setting->first) return known.parse(setting->second);
        }
    }
    return std::nullopt;
}

std::optional<std::string> unescape(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            plain += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case 'n':
                plain += '\n';
                break;
            case 't':
                plain += '\t';
                break;
            case '\\':
                plain += '\\';
                break;
            default:
                return std::nullopt;
        }
    }
    return plain;
}

std::string escape(std::string_view value) {
    std::string printed;
    printed.reserve(value.size());
    for (const char c : value) {
        switch (c) {
            case '\\':
                printed += "\\\\";
                break;
            case '\n':
                printed += "\\n";
                break;
            case '\t':
                printed += "\\t";
                break;
            default:
                printed += c;
        }
    }
    return printed;
}

// The display as the window draws it, with the display's choices.
std::string shown_text(const Session& session) {
    const Controls& k = session.calculator.controls();
    std::string shown = k.T_Show;
    if (session.padding) {
        shown = padded_display_text(
            shown, padded_places(k.Combo_Cut, k.Combo_Dot, k.T_Sign,
                                 session.calculator.fields().EntryActive.is_true()));
    }
    return session.grouping ? grouped_display_text(shown) : shown;
}

std::vector<std::pair<std::string, std::string>> state_fields(const Session& session) {
    const CalcFields& c = session.calculator.fields();
    const Controls& k = session.calculator.controls();
    std::string actions;
    for (const WindowAction action : session.host.actions) {
        if (!actions.empty()) actions += ' ';
        actions += action_name(action);
    }
    std::string prompts;
    for (const auto& prompt : session.host.prompts) {
        if (!prompts.empty()) prompts += ' ';
        prompts += prompt.name;
    }
    // Entries joined by " ; ": the tables of cases use "|" between fields.
    std::string tape;
    for (const TapeEntry& entry : session.calculator.tape().entries()) {
        if (!tape.empty()) tape += " ; ";
        tape += tape_line(entry);
    }
    std::vector<std::pair<std::string, std::string>> fields = {
        {"display", escape(k.T_Show)},
        {"shown", escape(shown_text(session))},
        {"sign", escape(k.T_Sign)},
        {"sign_visible", yes_no(k.T_Sign_visible)},
        {"memory", escape(k.T_Memory)},
        {"grand_total", escape(c.GrandTotal)},
        {"accumulator", escape(c.Accumulator.text_form())},
        {"pending_op", escape(c.PendingOp.text_form())},
        {"operand", escape(c.Operand.text_form())},
        {"last_operand", escape(c.LastOperand.text_form())},
        {"entry_active", yes_no(c.EntryActive.is_true())},
        {"result_shown", yes_no(c.ResultShown.is_true())},
        {"autoload", k.C_AutoLoad ? "on" : "off"},
        {"dot_enabled", yes_no(k.Combo_Dot_enabled)},
        {"voice_sign_visible", yes_no(k.T_SoundSign_visible)},
        {"tax_rate", session.calculator.tax_rate()},
        {"clipboard", escape(session.host.clipboard)},
        {"actions", escape(actions)},
        {"prompts", escape(prompts)},
        {"note", escape(session.calculator.note())},
        {"tape", escape(tape)},
    };
    if (session.capital) fields.emplace_back("capital", escape(*session.capital));
    return fields;
}

std::string format_state(const Session& session) {
    std::string block;
    for (const auto& [name, value] : state_fields(session)) {
        block += name;
        block += ": ";
        block += value;
        block += '\n';
    }
    return block;
}

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "--list")) {
        if (arguments.size() > 1) {
            err << "abacor-keys: " << arguments[0] << " takes no tokens\n";
            return 2;
        }
        out << (arguments[0] == "--help" ? usage() : key_list());
        out.flush();
        return out ? 0 : 1;
    }
    std::size_t first = 0;
    const bool each = !arguments.empty() && arguments[0] == "--each";
    if (each) first = 1;

    // Every token is checked before the first one runs.
    std::vector<Step> steps;
    for (std::size_t i = first; i < arguments.size(); ++i) {
        auto step = parse_token(arguments[i]);
        if (!step) {
            err << "abacor-keys: unknown token '" << escape(arguments[i]) << "'\n";
            return 2;
        }
        steps.push_back(std::move(*step));
    }

    Session session;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i](session);
        if (each) out << "> " << escape(arguments[first + i]) << '\n' << format_state(session);
    }
    if (!each) out << format_state(session);
    out.flush();
    return out ? 0 : 1;
}

}  // namespace abacor::keys
