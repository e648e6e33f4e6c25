#include "tools/keys/key_script.h"

#include <ostream>

#include "engine/key_codes.h"
#include "engine/key_table.h"
#include "engine/text/amount_capitals.h"
#include "engine/text/digit_grouping.h"
#include "engine/text/engine_texts.h"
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

std::optional<Step> up_token(std::string_view value) {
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
    return Step([key = *code, mask](Session& s) { s.calculator.Form_KeyUp(key, mask); });
}

std::optional<Step> setting_token(std::string_view name, std::string_view value) {
    if (name == "mode") {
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
    if (name == "places") {
        // Checked as the engine checks it, so the step is never refused.
        if (value.size() != 1 || value[0] < '0' || value[0] > '4') return std::nullopt;
        return Step(
            [places = std::string(value)](Session& s) { (void)s.calculator.SetPlaces(places); });
    }
    if (name == "autocopy") {
        const auto on = on_off(value);
        if (!on) return std::nullopt;
        return Step([on = *on](Session& s) { s.calculator.SetAutoCopy(on); });
    }
    if (name == "autoload") {
        const auto on = on_off(value);
        if (!on) return std::nullopt;
        return Step([on = *on](Session& s) { s.calculator.SetAutoLoad(on); });
    }
    if (name == "grouping") {
        const auto on = on_off(value);
        if (!on) return std::nullopt;
        return Step([on = *on](Session& s) { s.grouping = on; });
    }
    if (name == "readout") {
        const auto on = on_off(value);
        if (!on) return std::nullopt;
        return Step([on = *on](Session& s) { s.calculator.SetReadout(on); });
    }
    if (name == "clip") {
        auto text = unescape(value);
        if (!text) return std::nullopt;
        return Step([text = std::move(*text)](Session& s) { s.host.clipboard = text; });
    }
    if (name == "char") return char_token(value);
    if (name == "up") return up_token(value);
    return std::nullopt;
}

std::string yes_no(bool value) {
    return value ? "yes" : "no";
}

}  // namespace

std::optional<Step> parse_token(std::string_view token) {
    if (const KeySpec* key = key_by_token(token)) {
        return Step([key](Session& s) { s.calculator.Press(*key); });
    }
    if (token == "esc") return Step([](Session& s) { s.calculator.Escape(); });
    if (token == "tick") {
        return Step([](Session& s) { s.calculator.Timer1_Timer(s.host.clipboard); });
    }
    if (token == "paste") {
        // A refused paste changes nothing, which the printed state shows.
        return Step([](Session& s) { (void)s.calculator.Paste(s.host.clipboard); });
    }
    if (token == "reload") return Step([](Session& s) { s.calculator.Reload(); });
    if (token == "capital") {
        return Step([](Session& s) {
            s.capital = std::string(capitals_or_refusal(
                amount_capitals(std::string_view(s.calculator.controls().T_Show))));
        });
    }
    if (const auto setting = split_setting(token))
        return setting_token(setting->first, setting->second);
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
        {"shown", escape(session.grouping ? grouped_display_text(k.T_Show) : k.T_Show)},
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
        {"clipboard", escape(session.host.clipboard)},
        {"actions", escape(actions)},
        {"prompts", escape(prompts)},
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
