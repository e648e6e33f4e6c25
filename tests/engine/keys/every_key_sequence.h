// One calculation that presses every key of the keypad, S and H, with what it leaves after each
// key, written out by hand from the keys' rules rather than taken from the key table, so a key
// wired to the wrong handler shows.
#pragma once

#include <string_view>

namespace abacor::testing {

struct EveryKeyStep {
    std::string_view button;  // object name of the button pressed
    std::string_view display;
    std::string_view sign;  // operator indicator, or a tax key's mark
    std::string_view memory;
    std::string_view grand_total;
};

inline constexpr EveryKeyStep kEveryKeySequence[] = {
    {"Cmd_Sound", "", "", "", "0"},
    {"Cmd_7", "7", "", "", "0"},
    {"Cmd_8", "78", "", "", "0"},
    {"Cmd_9", "789", "", "", "0"},
    {"Cmd_Back", "78", "", "", "0"},
    {"Cmd_Sign", "-78", "", "", "0"},
    {"Cmd_Addition", "-78", "＋", "", "0"},
    {"Cmd_4", "4", "＋", "", "0"},
    {"Cmd_5", "45", "＋", "", "0"},
    {"Cmd_Multiplication", "-33", "×", "", "0"},
    {"Cmd_6", "6", "×", "", "0"},
    {"Cmd_Subtration", "-198", "－", "", "0"},
    {"Cmd_1", "1", "－", "", "0"},
    {"Cmd_0", "10", "－", "", "0"},
    {"Cmd_00", "1000", "－", "", "0"},
    {"Cmd_Division", "-1198", "÷", "", "0"},
    {"Cmd_2", "2", "÷", "", "0"},
    {"Cmd_Amount", "-599", "", "", "-599"},
    {"Cmd_Save", "-599", "", "-599", "-599"},
    {"Cmd_3", "3", "", "-599", "-599"},
    {"Cmd_Add", "3", "", "-596", "-599"},
    {"Cmd_Read", "-596", "", "-596", "-599"},
    {"Cmd_Addition", "-596", "＋", "-596", "-599"},
    {"Cmd_5", "5", "＋", "-596", "-599"},
    {"Cmd_Percent", "-29.8", "＋", "-596", "-599"},
    {"Cmd_Amount", "-625.8", "", "-596", "-1224.8"},
    {"Cmd_Clean", "", "", "-596", "-1224.8"},
    {"Cmd_1", "1", "", "-596", "-1224.8"},
    {"Cmd_6", "16", "", "-596", "-1224.8"},
    {"Cmd_Evolution", "4", "", "-596", "-1220.8"},
    {"Cmd_GT", "-1220.8", "", "-596", "-1220.8"},
    {"Cmd_Dot", "-1220.8", "", "-596", "-1220.8"},
    {"Cmd_5", "-1220.85", "", "-596", "-1220.8"},
    {"Cmd_Addition", "-1220.85", "＋", "-596", "-1220.8"},
    {"Cmd_Read", "-596", "＋", "-596", "-1220.8"},
    {"Cmd_Amount", "-1816.85", "", "-596", "-3037.65"},
    {"Cmd_CM", "-1816.85", "", "", "-3037.65"},
    {"Cmd_CleanAll", "", "", "", "0"},
    {"Cmd_9", "9", "", "", "0"},
    {"Cmd_TaxRate", "9", "率", "", "0"},
    {"Cmd_5", "5", "", "", "0"},
    {"Cmd_TaxPlus", "5.45", "含", "", "5.45"},
    {"Cmd_TaxPlus", "0.45", "税", "", "5.45"},
    {"Cmd_TaxMinus", "0.41", "净", "", "5.86"},
    {"Cmd_Help", "0.41", "净", "", "5.86"},
};

}  // namespace abacor::testing
