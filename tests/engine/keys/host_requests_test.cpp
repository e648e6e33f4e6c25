// What the engine asks of its host (focus, prompts, clipboard, window actions) and the control
// state the window mirrors, where the printed fields cannot show it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/calculator.h"
#include "tools/keys/recording_host.h"

namespace {

using abacor::Calculator;
using abacor::WindowAction;
using abacor::keys::RecordingHost;

class Engine : public testing::Test {
  protected:
    Engine() { calc.Form_Load(); }
    std::vector<std::string> prompt_names() const {
        std::vector<std::string> names;
        for (const auto& prompt : host.prompts) names.push_back(prompt.name);
        return names;
    }

    RecordingHost host;
    Calculator calc{host};
};

TEST_F(Engine, TypingAndCommittingGiveTheWindowFocus) {
    calc.Cmd_Sign_Click();  // changes only the display
    EXPECT_EQ(host.focus_requests, 0);
    calc.Cmd_5_Click();  // BeginEntry
    EXPECT_EQ(host.focus_requests, 1);
    calc.Cmd_Addition_Click();  // BinaryStep
    EXPECT_EQ(host.focus_requests, 2);
    calc.Cmd_Addition_Click();  // nothing typed: no commit, no step
    EXPECT_EQ(host.focus_requests, 2);
}

TEST_F(Engine, EveryPromptIsOfTypeWaveAndOnlyWhileVoiceIsOn) {
    calc.Cmd_5_Click();
    EXPECT_TRUE(host.prompts.empty());
    calc.Cmd_Sound_Click();
    calc.Cmd_Addition_Click();
    calc.Cmd_3_Click();
    calc.Cmd_Evolution_Click();
    calc.Cmd_Sound_Click();
    calc.Cmd_CleanAll_Click();
    EXPECT_EQ(prompt_names(),
              (std::vector<std::string>{"wav_yuyin", "wav_jia", "wav_3", "wav_kf"}));
    for (const auto& prompt : host.prompts) EXPECT_EQ(prompt.type, "wave");
    EXPECT_EQ(calc.voice().VoiceOn, false);
}

TEST_F(Engine, VoiceIsUnsetUntilTheVoiceKeyAndSurvivesAReload) {
    EXPECT_FALSE(calc.voice().VoiceOn.has_value());
    calc.Cmd_Sound_Click();
    calc.Reload();
    EXPECT_EQ(calc.voice().VoiceOn, true);
    EXPECT_FALSE(calc.controls().T_SoundSign_visible);
}

TEST_F(Engine, AutoCopyWritesEachShownResultOnce) {
    calc.SetAutoCopy(true);
    calc.Cmd_1_Click();
    calc.Cmd_Addition_Click();  // first number: nothing computed, nothing copied
    calc.Cmd_2_Click();
    calc.Cmd_Addition_Click();
    calc.Cmd_4_Click();
    calc.Cmd_Percent_Click();  // percent is not a result
    calc.Cmd_Amount_Click();
    calc.Cmd_Amount_Click();
    EXPECT_EQ(host.clipboard_writes, (std::vector<std::string>{"3", "3.12", "3.24"}));
}

TEST_F(Engine, DivisionByZeroCopiesNothing) {
    calc.SetAutoCopy(true);
    calc.Cmd_8_Click();
    calc.Cmd_Division_Click();
    calc.Cmd_0_Click();
    calc.Cmd_Amount_Click();
    EXPECT_TRUE(host.clipboard_writes.empty());
}

TEST_F(Engine, TheTimerFollowsTheAutoLoadTick) {
    calc.SetAutoLoad(true);
    EXPECT_TRUE(calc.controls().Timer1_enabled);
    calc.Timer1_Timer("42");
    EXPECT_TRUE(calc.controls().Timer1_enabled);  // an empty display at BeginEntry keeps it
    calc.Cmd_5_Click();
    EXPECT_FALSE(calc.controls().C_AutoLoad);
    EXPECT_FALSE(calc.controls().Timer1_enabled);
    calc.SetAutoLoad(true);
    calc.Reload();
    EXPECT_FALSE(calc.controls().Timer1_enabled);
}

TEST_F(Engine, TheTickKeepsTheFirstFifteenCharactersEvenWhenItRefusesThem) {
    calc.SetAutoLoad(true);
    calc.Timer1_Timer("一二三四五六七八九十一二三四五六七");
    EXPECT_EQ(calc.fields().CapturedText, "一二三四五六七八九十一二三四五");
    EXPECT_EQ(calc.controls().T_Show, "");
    calc.Timer1_Timer(std::string("12\xff\xfe", 4));  // malformed bytes are refused, not cut apart
    EXPECT_EQ(calc.fields().CapturedText, std::string("12\xff\xfe", 4));
    EXPECT_EQ(calc.controls().T_Show, "");
    calc.SetAutoLoad(false);
    calc.Timer1_Timer("77");
    EXPECT_EQ(calc.fields().CapturedText, std::string("12\xff\xfe", 4));
}

TEST_F(Engine, KeyReleasesAskTheWindowForItsActions) {
    calc.Form_KeyUp(112, 0);                   // F1
    calc.Form_KeyUp(113, abacor::kShiftMask);  // F2 with any modifier
    calc.Form_KeyUp(115, abacor::kAltMask);    // Alt+F4
    calc.Form_KeyUp(115, abacor::kAltMask | abacor::kCtrlMask);
    calc.Cmd_Help_Click();
    EXPECT_EQ(host.actions, (std::vector<WindowAction>{WindowAction::help, WindowAction::swap,
                                                       WindowAction::exit, WindowAction::help}));
}

TEST_F(Engine, TheDoubleZeroFlagIsClearBetweenKeys) {
    calc.Cmd_00_Click();
    EXPECT_FALSE(calc.fields().ZeroCutFlag);
    calc.Cmd_Sign_Click();
    calc.Cmd_0_Click();
    calc.Cmd_00_Click();
    EXPECT_FALSE(calc.fields().ZeroCutFlag);
    EXPECT_EQ(calc.controls().T_Show, "-0");
}

TEST_F(Engine, TheRootFlagNeverOutlivesTheRootKey) {
    calc.Cmd_5_Click();
    calc.Cmd_Division_Click();
    calc.Cmd_0_Click();
    calc.Cmd_Evolution_Click();  // 5 ÷ √0: the division fails before any result is shown
    EXPECT_FALSE(calc.fields().RootPending.is_true());
    calc.Cmd_9_Click();
    calc.Cmd_Evolution_Click();
    EXPECT_FALSE(calc.fields().RootPending.is_true());
}

}  // namespace
