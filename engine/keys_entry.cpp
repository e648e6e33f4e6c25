// Number entry: digits, double zero, point, backspace, sign, C and AC.
#include <string>

#include "engine/calculator.h"
#include "engine/text/engine_texts.h"
#include "engine/text/utf8_text.h"

namespace abacor {

namespace {

using C = Calculator;

// Digits and at most one point, at least one digit.
bool is_plain_number(std::string_view text) {
    bool digit = false;
    bool point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

// "0", "00", ...
bool only_zeros(std::string_view text) {
    return !text.empty() && text.find_first_not_of('0') == std::string_view::npos;
}

}  // namespace

void Calculator::BeginEntry() {
    auto& show = controls_.T_Show;
    if (!typing()) KeepEntryStart();
    gt_shown_.clear();
    if (!show.empty()) untick_auto_load();
    host_.focus_window();
    if (show != "-" && !EntryActive.is_true()) show.clear();
    if (!operator_armed() && ResultShown.is_true()) {
        ResultShown = CalcValue::boolean(false);
        show.clear();
        Accumulator = CalcValue::text("");
        PendingOp = CalcValue::text("");
        // A tax result's mark goes with it.
        controls_.T_Sign.clear();
        controls_.T_Sign_visible = false;
    }
    EntryActive = CalcValue::boolean(true);
}

void Calculator::KeepEntryStart() {
    entry_start_ = EntryStart{{controls_.T_Show, controls_.T_Sign, controls_.T_Sign_visible},
                              Accumulator,
                              PendingOp,
                              EntryActive.is_true(),
                              ResultShown.is_true()};
}

bool Calculator::typing() const noexcept {
    return EntryActive.is_true() && !ResultShown.is_true();
}

void Calculator::DropLeadingZero() {
    auto& show = controls_.T_Show;
    if (first_character(show) != "0") return;
    if (show.size() > 1 && show[1] == '.') return;
    const std::string_view last = last_character(show);
    if (last == "0") return;
    // Typing only ever leaves "0" and one digit here; a captured or recalled text such as
    // "0075" or "00.53" loses its leading zeros only, and a message stays whole.
    if (!is_plain_number(show)) return;
    const auto first_kept = show.find_first_not_of('0');
    if (show[first_kept] == '.') {
        show.erase(0, first_kept - 1);
    } else {
        show.erase(0, first_kept);
    }
}

void Calculator::DigitKey(char digit, KeyHandler::Click click) {
    BeginEntry();
    controls_.T_Show += digit;
    DropLeadingZero();
    play_prompt_of(click);
}

void Calculator::Cmd_1_Click() {
    DigitKey('1', &C::Cmd_1_Click);
}
void Calculator::Cmd_2_Click() {
    DigitKey('2', &C::Cmd_2_Click);
}
void Calculator::Cmd_3_Click() {
    DigitKey('3', &C::Cmd_3_Click);
}
void Calculator::Cmd_4_Click() {
    DigitKey('4', &C::Cmd_4_Click);
}
void Calculator::Cmd_5_Click() {
    DigitKey('5', &C::Cmd_5_Click);
}
void Calculator::Cmd_6_Click() {
    DigitKey('6', &C::Cmd_6_Click);
}
void Calculator::Cmd_7_Click() {
    DigitKey('7', &C::Cmd_7_Click);
}
void Calculator::Cmd_8_Click() {
    DigitKey('8', &C::Cmd_8_Click);
}
void Calculator::Cmd_9_Click() {
    DigitKey('9', &C::Cmd_9_Click);
}

void Calculator::Cmd_0_Click() {
    BeginEntry();
    auto& show = controls_.T_Show;
    show += '0';
    // The extra zero goes only from a text of zeros ("00", "-00"): after a captured "007" or
    // "000." a typed zero is a real digit.
    if (show.starts_with("00") && only_zeros(show)) show.pop_back();
    if (show.starts_with("-00") && only_zeros(show.substr(1))) show.pop_back();
    play_prompt_of(&C::Cmd_0_Click);
}

void Calculator::Cmd_00_Click() {
    BeginEntry();
    auto& show = controls_.T_Show;
    show += "00";
    // As with the zero key, only a text of zeros collapses; "007" followed by 00 is "00700".
    if (show.starts_with("00") && only_zeros(show)) {
        ZeroCutFlag = true;
        show = "0";
    }
    if (show.starts_with("-000") && only_zeros(show.substr(1))) {
        show.resize(show.size() - 2);
        ZeroCutFlag = true;
    }
    // Collapsed to a zero, the key says zero.
    if (ZeroCutFlag) {
        ZeroCutFlag = false;
        play_prompt_of(&C::Cmd_0_Click);
    } else {
        play_prompt_of(&C::Cmd_00_Click);
    }
}

void Calculator::Cmd_Dot_Click() {
    auto& show = controls_.T_Show;
    if (EntryActive.is_true()) {
        const std::string trimmed(trim_blanks(show));
        if (!trimmed.empty() && trimmed.find('.') == std::string::npos) {
            play_prompt_of(&C::Cmd_Dot_Click);
            show = trimmed + ".";
        }
        return;
    }
    BeginEntry();
    play_prompt_of(&C::Cmd_Dot_Click);
    show = "0.";
}

void Calculator::Cmd_Back_Click() {
    auto& show = controls_.T_Show;
    if (show.empty() || ResultShown.is_true()) return;
    play_prompt_of(&C::Cmd_Back_Click);
    show = std::string(without_last_character(show));
}

void Calculator::Cmd_Sign_Click() {
    auto& show = controls_.T_Show;
    // Signed, the total or the tax is no tax result any more: the same key starts anew.
    if (tax_result_stands()) {
        controls_.T_Sign.clear();
        controls_.T_Sign_visible = false;
    }
    if (first_character(show) != "-") {
        play_prompt_of(&C::Cmd_Sign_Click);
        // A character, not "-": GCC 12 at -O3 warns falsely of an overlap (-Wrestrict).
        show.insert(show.begin(), '-');
    } else {
        show.erase(0, 1);
    }
}

void Calculator::Cmd_Clean_Click() {
    if (EntryActive.is_true()) {
        play_prompt_of(&C::Cmd_Clean_Click);
        controls_.T_Show.clear();
        return;
    }
    ClearFromC = CalcValue::boolean(true);
    Cmd_CleanAll_Click();
}

void Calculator::Cmd_CleanAll_Click() {
    if (ClearFromC.is_true()) {
        ClearFromC = CalcValue::boolean(false);
        play_prompt_of(&C::Cmd_Clean_Click);
    } else {
        play_prompt_of(&C::Cmd_CleanAll_Click);
        GrandTotal = '0';  // not "0": the same false warning as above
    }
    controls_.T_Show.clear();
    controls_.T_Sign.clear();
    controls_.T_Sign_visible = false;
    PendingOp = CalcValue::text("");
    Accumulator = CalcValue::text("");
    EntryActive = CalcValue::boolean(false);
    ResultShown = CalcValue::boolean(false);
    tape_.add_separator();
}

}  // namespace abacor
