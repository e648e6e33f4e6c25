// What the engine asks of its host (focus, prompts, clipboard, window actions) and the control
// state the window mirrors, where the printed fields cannot show it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/calculator.h"
#include "engine/key_table.h"
#include "tools/keys/recording_host.h"

namespace {

using abacor::Calculator;
using abacor::WindowAction;
using abacor::keys::RecordingHost;

class Engine : public testing::Test {
  protected:
    Engine() { calc.Form_Load(); }
    void press(std::string_view token) { calc.Press(*abacor::key_by_token(token)); }
    std::vector<std::string> prompt_names() const {
        std::vector<std::string> names;
        for (const auto& prompt : host.prompts) names.push_back(prompt.name);
        return names;
    }

    RecordingHost host;
    Calculator calc{host};
};

TEST_F(Engine, TypingAndCommittingGiveTheWindowFocus) {
    press("sign");  // changes only the display
    EXPECT_EQ(host.focus_requests, 0);
    press("5");  // BeginEntry
    EXPECT_EQ(host.focus_requests, 1);
    press("+");  // BinaryStep
    EXPECT_EQ(host.focus_requests, 2);
    press("+");  // nothing typed: no commit, no step
    EXPECT_EQ(host.focus_requests, 2);
}

TEST_F(Engine, EveryPromptIsOfTypeWaveAndOnlyWhileVoiceIsOn) {
    press("5");
    EXPECT_TRUE(host.prompts.empty());
    press("voice");
    press("+");
    press("3");
    press("KF");
    press("voice");
    press("AC");
    EXPECT_EQ(prompt_names(),
              (std::vector<std::string>{"wav_yuyin", "wav_jia", "wav_3", "wav_kf"}));
    for (const auto& prompt : host.prompts) EXPECT_EQ(prompt.type, "wave");
    EXPECT_EQ(calc.voice().VoiceOn, false);
}

TEST_F(Engine, VoiceIsUnsetUntilTheVoiceKeyAndSurvivesAReload) {
    EXPECT_FALSE(calc.voice().VoiceOn.has_value());
    press("voice");
    calc.Reload();
    EXPECT_EQ(calc.voice().VoiceOn, true);
    EXPECT_FALSE(calc.controls().T_SoundSign_visible);
}

TEST_F(Engine, AutoCopyWritesEachShownResultOnce) {
    calc.SetAutoCopy(true);
    press("1");
    press("+");  // first number: nothing computed, nothing copied
    press("2");
    press("+");
    press("4");
    press("%");  // percent is not a result
    press("=");
    press("=");
    EXPECT_EQ(host.clipboard_writes, (std::vector<std::string>{"3", "3.12", "3.24"}));
}

TEST_F(Engine, DivisionByZeroCopiesNothing) {
    calc.SetAutoCopy(true);
    press("8");
    press("/");
    press("0");
    press("=");
    EXPECT_TRUE(host.clipboard_writes.empty());
}

TEST_F(Engine, TheTimerFollowsTheAutoLoadTick) {
    calc.SetAutoLoad(true);
    EXPECT_TRUE(calc.controls().Timer1_enabled);
    calc.Timer1_Timer("42");
    EXPECT_TRUE(calc.controls().Timer1_enabled);  // an empty display at BeginEntry keeps it
    press("5");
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
    press("help");
    EXPECT_EQ(host.actions, (std::vector<WindowAction>{WindowAction::help, WindowAction::swap,
                                                       WindowAction::exit, WindowAction::help}));
}

TEST_F(Engine, TheDoubleZeroFlagIsClearBetweenKeys) {
    press("00");
    EXPECT_FALSE(calc.fields().ZeroCutFlag);
    press("sign");
    press("0");
    press("00");
    EXPECT_FALSE(calc.fields().ZeroCutFlag);
    EXPECT_EQ(calc.controls().T_Show, "-0");
}

TEST_F(Engine, TheRootFlagNeverOutlivesTheRootKey) {
    press("5");
    press("/");
    press("0");
    press("KF");  // 5 ÷ √0: the division fails before any result is shown
    EXPECT_FALSE(calc.fields().RootPending.is_true());
    press("9");
    press("KF");
    EXPECT_FALSE(calc.fields().RootPending.is_true());
}

}  // namespace
