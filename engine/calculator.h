// The keypad calculation engine: fields, shared procedures and one operation per key.
// Pure C++; the window mirrors `controls` into its widgets after every call.
#pragma once

#include <string>
#include <string_view>

#include "engine/calc_value.h"
#include "engine/controls.h"
#include "engine/engine_host.h"
#include "voice/voice_switch.h"

namespace abacor {

// Key-release modifier mask.
inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;

class Calculator {
  public:
    explicit Calculator(EngineHost& host);

    // ---- state -----------------------------------------------------------------------------
    Controls controls;

    CalcValue PendingOp;
    CalcValue Accumulator;
    CalcValue Operand;
    CalcValue LastOperand;
    std::string GrandTotal;
    CalcValue EntryActive;
    CalcValue ResultShown;
    CalcValue RootPending;
    CalcValue ClearFromC;
    bool ZeroCutFlag = false;
    std::string CapturedText;
    VoiceSwitch voice;  // VoiceOn and PlayPrompt's decision

    // ---- lifecycle -------------------------------------------------------------------------
    // The engine part of the window's load step (EntryActive, T_Sign, lists, GrandTotal).
    void Form_Load();
    // Window closed and opened again: controls back to their layout state, then Form_Load.
    void Reload();

    // ---- keys ------------------------------------------------------------------------------
    void Cmd_0_Click();
    void Cmd_1_Click();
    void Cmd_2_Click();
    void Cmd_3_Click();
    void Cmd_4_Click();
    void Cmd_5_Click();
    void Cmd_6_Click();
    void Cmd_7_Click();
    void Cmd_8_Click();
    void Cmd_9_Click();
    void Cmd_00_Click();
    void Cmd_Dot_Click();
    void Cmd_Back_Click();
    void Cmd_Sign_Click();
    void Cmd_Clean_Click();
    void Cmd_CleanAll_Click();
    void Cmd_Addition_Click();
    void Cmd_Subtration_Click();
    void Cmd_Multiplication_Click();
    void Cmd_Division_Click();
    void Cmd_Amount_Click();
    void Cmd_Percent_Click();
    void Cmd_Evolution_Click();
    void Cmd_Add_Click();   // M+
    void Cmd_Save_Click();  // MS
    void Cmd_Read_Click();  // MR
    void Cmd_CM_Click();    // MC
    void Cmd_GT_Click();
    void Cmd_Sound_Click();
    void Cmd_Help_Click();  // asks the window for WindowAction::help

    // ---- settings --------------------------------------------------------------------------
    void Combo_Cut_Click();   // after the window has set controls.Combo_Cut
    void C_AutoLoad_Click();  // after the tick of controls.C_AutoLoad changed
    // Sets the tick and runs C_AutoLoad_Click when it changes (the engine's own untick too).
    void SetAutoLoad(bool ticked);

    // ---- clipboard capture -----------------------------------------------------------------
    // One tick of Timer1 with the clipboard's text (UTF-8); the window reads the clipboard.
    void Timer1_Timer(std::string_view clipboard_text);

    // ---- keyboard routing ------------------------------------------------------------------
    void Form_KeyPress(char16_t character);
    void Form_KeyUp(int key_code, int shift_mask);
    void Escape();  // Esc clicks Cmd_CleanAll

    // ---- shared procedures (public so tests can reach them) --------------------------------
    void BeginEntry();
    void DropLeadingZero();
    void CommitEntry();
    void BinaryStep();
    void ShowResult();

  private:
    void Play(std::string_view prompt);
    void DigitKey(char digit, std::string_view prompt);
    void OperatorKey(std::string_view glyph, std::string_view prompt);
    // The first equals (commit, hide the indicator, add the display to the grand total).
    void FirstEquals();
    // Division by zero and results outside the decimal range end a calculation the same way.
    void FailCalculation(std::string_view message);
    // GrandTotal += display; a sum that would overflow leaves the total as it is.
    void AddDisplayToGrandTotal();

    EngineHost& host_;
    bool calculation_failed_ = false;  // set by FailCalculation, cleared by callers that test it
};

}  // namespace abacor
