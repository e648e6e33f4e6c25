// The prompt player with no sound server reachable: nothing is opened before a prompt plays,
// and every failure stays silent and harmless.
#include "voice/prompt_player.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "voice/prompt_table.h"
#include "voice/voice_switch.h"
#include "voice/wave_layout.h"

namespace abacor {
namespace {

void run_events(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(PromptPlayer, OpensNoAudioOutputUntilAPromptPlays) {
    PromptPlayer player;
    EXPECT_FALSE(player.has_audio_output());
    EXPECT_TRUE(player.PromptBuffer().isEmpty());
}

TEST(PromptPlayer, UnknownPromptChangesNothing) {
    PromptPlayer player;
    player.start_prompt("wav_nothing", "wave");
    player.start_prompt("wav_jia", "mp3");
    EXPECT_TRUE(player.PromptBuffer().isEmpty());
    EXPECT_FALSE(player.has_audio_output());

    player.start_prompt("wav_2", "wave");
    const QByteArray kept = player.PromptBuffer();
    player.start_prompt("wav_twelve", "wave");
    EXPECT_EQ(player.PromptBuffer(), kept);
}

TEST(PromptPlayer, HoldsTheWholeRecordingOfTheLastPromptStarted) {
    PromptPlayer player;
    player.start_prompt("WAV_Dengyu", "Wave");
    EXPECT_EQ(player.PromptBuffer(), load_prompt("wav_dengyu", "wave"));
    player.start_prompt("wav_kf", "wave");
    EXPECT_EQ(player.PromptBuffer(), load_prompt("wav_kf", "wave"));
}

TEST(PromptPlayer, WithoutASoundServerRapidPromptsAreSilentAndHarmless) {
    PromptPlayer player;
    for (const auto& entry : prompt_entries()) {
        player.start_prompt(entry.name, entry.type);
        run_events(5);
    }
    run_events(100);
    EXPECT_EQ(player.PromptBuffer(),
              load_prompt(prompt_entries().back().name, prompt_entries().back().type));
}

TEST(PromptPlayer, JoinsPromptsIntoOneRecordingWithEvenSilences) {
    const auto samples = [](const QByteArray& file) {
        const auto layout = read_wave_layout(file);
        return layout ? file.mid(layout->data_offset, layout->data_size) : QByteArray();
    };
    PromptPlayer player;
    // A name the table lacks is left out, and so is its silence.
    player.start_prompts({"wav_1", "wav_nothing", "wav_wan", "wav_1"}, "wave");
    const QByteArray one = samples(load_prompt("wav_1", "wave"));
    const QByteArray wan = samples(load_prompt("wav_wan", "wave"));
    const QByteArray gap(11025 * PromptPlayer::kJoinGapMilliseconds / 1000 * 2, '\0');
    const auto layout = read_wave_layout(player.PromptBuffer());
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->channels, 1);
    EXPECT_EQ(layout->sample_rate, 11025u);
    EXPECT_EQ(layout->bits_per_sample, 16);
    EXPECT_EQ(samples(player.PromptBuffer()), one + gap + wan + gap + one);

    player.start_prompts({"wav_nothing"}, "wave");
    EXPECT_EQ(samples(player.PromptBuffer()), one + gap + wan + gap + one) << "nothing to play";
}

TEST(PromptPlayer, VoiceOffPlaysNothingAndKeepsTheBuffer) {
    PromptPlayer player;
    VoiceSwitch voice;
    voice.PlayPrompt(player, "wav_1", "wave");  // unset counts as off
    EXPECT_TRUE(player.PromptBuffer().isEmpty());

    voice.VoiceOn = true;
    voice.PlayPrompt(player, "wav_1", "wave");
    const QByteArray one = player.PromptBuffer();
    EXPECT_EQ(one, load_prompt("wav_1", "wave"));

    voice.VoiceOn = false;
    voice.PlayPrompt(player, "wav_2", "wave");
    EXPECT_EQ(player.PromptBuffer(), one);
}

}  // namespace
}  // namespace abacor
