// The keypad calculation engine: fields, shared procedures and one operation per key.
// Pure C++. The engine owns its state: the window reads `controls()` after every call and
// mirrors it into its widgets, and changes a setting only through the setters below.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/controls.h"
#include "engine/decimal/calc_value.h"
#include "engine/engine_host.h"
#include "engine/key_table.h"
#include "engine/tape.h"
#include "voice/voice_switch.h"

namespace abacor {

// The engine's fields between two calls.
struct CalcFields {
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
};

// The fields are a private base, so the keys' code names them as plain fields and nothing
// outside the engine can write them.
class Calculator : private CalcFields {
  public:
    explicit Calculator(EngineHost& host);
    Calculator(const Calculator&) = delete;
    Calculator& operator=(const Calculator&) = delete;

    // ---- state, read only --------------------------------------------------------------------
    const Controls& controls() const noexcept { return controls_; }
    const CalcFields& fields() const noexcept { return *this; }
    const VoiceSwitch& voice() const noexcept { return voice_; }  // VoiceOn and its decision

    // ---- lifecycle -------------------------------------------------------------------------
    // The engine part of the window's load step (EntryActive, T_Sign, lists, GrandTotal).
    void Form_Load();
    // Window closed and opened again: controls back to their layout state, then Form_Load.
    void Reload();

    // ---- keys ------------------------------------------------------------------------------
    // Runs a key of the key table, as its button does: the one way in to the key handlers.
    void Press(const KeySpec& key);

    // ---- settings --------------------------------------------------------------------------
    // Picks a rounding mode by its list text and runs Combo_Cut_Click; a text the list does not
    // have is refused (false) and changes nothing.
    [[nodiscard]] bool SetRoundingMode(std::string_view mode);
    // Picks the decimal places by their list text ("0".."4"); anything else is refused.
    [[nodiscard]] bool SetPlaces(std::string_view places);
    void SetAutoCopy(bool ticked);
    // The voice switch as a kept setting gives it back: on or off, no prompt.
    void SetVoice(bool on);
    // Sets the tick and runs C_AutoLoad_Click when it changes.
    void SetAutoLoad(bool ticked);
    // Every result is read aloud after its key's prompt (等于, 根号, 含税 …), whether or not the
    // per-key voice is on. Not a control: a reload keeps it.
    void SetReadout(bool on);
    bool readout() const noexcept { return readout_; }
    // 税率 in percent, "13" at first; the window keeps it and gives it back at start-up. A text
    // that is no rate (0 to below 100, at most 4 places) is refused and changes nothing.
    [[nodiscard]] bool SetTaxRate(std::string_view rate);
    std::string tax_rate() const { return tax_rate_.to_string(); }

    // Why the last key did nothing, told with WindowAction::flash; empty when it did its work.
    const std::string& note() const noexcept { return note_; }

    // ---- clipboard capture -----------------------------------------------------------------
    // One tick of Timer1 with the clipboard's text (UTF-8); the window reads the clipboard.
    void Timer1_Timer(std::string_view clipboard_text);

    // ---- paste and the tape -----------------------------------------------------------------
    // Takes the text as a number when the paste rule does, as MR brings in the register;
    // a refused text changes nothing and gives false.
    [[nodiscard]] bool Paste(std::string_view text);
    const Tape& tape() const noexcept { return tape_; }
    // Entries of an earlier run, read from the tape file, go before this run's.
    void PrependTape(const std::vector<TapeEntry>& earlier);
    void ClearTape();
    // A cleared tape taken back.
    void RestoreTape(const std::deque<TapeEntry>& cleared);
    // What dates each new entry; the test driver leaves entries undated.
    void SetTapeClock(std::function<std::string()> clock);

    // ---- keyboard routing ------------------------------------------------------------------
    void Form_KeyPress(char16_t character);
    // A key went down with `shift_mask` held: its release counts with this mask, whatever is let
    // go first, so Ctrl released a moment before the letter still makes the chord.
    void Form_KeyDown(int key_code, int shift_mask);
    // A key released with `shift_mask` held now; the mask of its press wins when it was seen.
    void Form_KeyUp(int key_code, int shift_mask);
    // Whether `key_code` went down here and is not yet released.
    bool key_down(int key_code) const noexcept;
    void Escape();  // Esc clicks Cmd_CleanAll

  private:
    // The key table names the handlers; nothing else outside the engine can.
    friend std::span<const KeySpec> key_table() noexcept;

    // ---- the keys, run by Press -----------------------------------------------------------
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
    void Cmd_TaxRate_Click();
    void Cmd_TaxPlus_Click();   // +税
    void Cmd_TaxMinus_Click();  // −税
    void Cmd_Sound_Click();
    void Cmd_Help_Click();  // asks the window for WindowAction::help

    // ---- shared procedures -----------------------------------------------------------------
    void BeginEntry();
    void DropLeadingZero();
    // `show_result` false: the step's result is only the accumulator's, neither shown nor heard.
    void CommitEntry(bool show_result = true);
    void BinaryStep(bool show_result = true);
    void ShowResult();
    // The key's prompt with voice on; with 结果朗读, the prompt and the result read, voice or not.
    void SpeakResult(std::string_view prompt);
    void Combo_Cut_Click();   // after Combo_Cut changed
    void C_AutoLoad_Click();  // after the tick of C_AutoLoad changed
    // A key's own untick of C_AutoLoad, in the middle of its work: SetAutoLoad without the check.
    void untick_auto_load();
    // The invariants that hold between two calls; checked in Debug and sanitizer builds.
    void check_invariants() const;

    // The prompt the key table names for the key whose handler is `click`.
    static std::string_view prompt_of(KeyHandler::Click click) noexcept;
    void play_prompt_of(KeyHandler::Click click);
    void DigitKey(char digit, KeyHandler::Click click);
    void OperatorKey(std::string_view glyph, KeyHandler::Click click);
    // The first equals (commit, hide the indicator, add the display to the grand total).
    void FirstEquals();
    // Division by zero and results outside the decimal range end a calculation the same way.
    void FailCalculation(std::string_view message);
    // MR or GT of a register or total that overflowed.
    void RecallOverflow();
    // GrandTotal += display; a sum beyond the range makes it "溢出" until AC.
    void AddDisplayToGrandTotal();
    // T_Sign holds an operator glyph, not a mark of the tax keys.
    bool operator_armed() const noexcept;
    // A number is being typed (or was brought in by MR, GT, paste or capture).
    bool typing() const noexcept;
    // The state a new number found, kept for 税率, which uses the number up.
    void KeepEntryStart();

    // ---- the tax keys ------------------------------------------------------------------------
    void TaxKey(bool add, KeyHandler::Click click);
    // The total or the tax of the standing result into the display, heard and copied.
    void ShowTaxFigure(const Decimal& figure, std::string_view sign, std::string_view prompt);
    // 税率 shows the rate over the calculation until the next key.
    void ShowRateOver();
    void LiftRateOver();
    // The key does nothing, and says why.
    void Decline(std::string_view why);
    // A tax result stands while T_Sign holds its mark.
    bool tax_result_stands() const noexcept;

    // A tape entry; `number` is written in the calculator's form, or as shown for a result.
    void Record(TapeKind kind, const CalcValue& number, std::string_view mark);
    void RecordResult();

    Controls controls_;
    Tape tape_;
    VoiceSwitch voice_;
    EngineHost& host_;
    bool calculation_failed_ = false;  // set by FailCalculation, cleared by callers that test it
    bool paste_fresh_ = false;         // a pasted number stands; the next digit starts a new one
    bool readout_ = false;

    Decimal tax_rate_ = Decimal::from_int(13);
    std::string note_;
    std::vector<std::pair<int, int>> keys_down_;  // code, mask held at the press
    // The last tax calculation, for the same key pressed again while it stands.
    struct TaxResult {
        KeyHandler::Click key = nullptr;
        Decimal tax;
        Decimal total;
        bool tax_shown = false;
    };
    TaxResult tax_result_;
    // What the rate shown by 税率 covers.
    struct Covered {
        std::string show;
        std::string sign;
        bool sign_visible = false;
    };
    std::optional<Covered> under_rate_;
    // The state as the number being typed found it.
    struct EntryStart {
        Covered controls;
        CalcValue accumulator;
        CalcValue pending_op;
        bool entry_active = false;
        bool result_shown = false;
    };
    EntryStart entry_start_;
    // The grand total as GT put it into the display, while it stays there untouched.
    std::string gt_shown_;
};

}  // namespace abacor
