// Prompts played for real: a private PulseAudio server with a null sink, its monitor recorded,
// and what arrived there compared with the recordings.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calculator.h"
#include "engine/engine_host.h"
#include "engine/key_table.h"
#include "tests/voice/sound_parts.h"
#include "tests/voice/sound_server.h"
#include "voice/prompt_player.h"
#include "voice/prompt_table.h"
#include "voice/wave_layout.h"

namespace abacor {
namespace {

using soundcheck::MonitorRecorder;
constexpr int kRate = MonitorRecorder::kRate;

void run_events(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

std::vector<std::int16_t> prompt_samples(const char* name) {
    const QByteArray file = load_prompt(name, "wave");
    const auto layout = read_wave_layout(file);
    if (!layout) return {};
    std::vector<std::int16_t> samples(static_cast<std::size_t>(layout->data_size / 2));
    const auto* bytes =
        reinterpret_cast<const unsigned char*>(file.constData() + layout->data_offset);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return samples;
}

double prompt_seconds(const char* name) {
    return static_cast<double>(prompt_samples(name).size()) / kRate;
}

std::size_t samples_for(double seconds) {
    return static_cast<std::size_t>(seconds * kRate);
}

// The window's part in the engine's prompts: hand them to the player.
class PlayingHost : public NullEngineHost {
  public:
    explicit PlayingHost(PromptPlayer& player) : player_(player) {}
    void start_prompt(std::string_view name, std::string_view type) override {
        player_.start_prompt(name, type);
    }
    void start_prompts(const std::vector<std::string_view>& names, std::string_view type) override {
        player_.start_prompts(names, type);
    }

  private:
    PromptPlayer& player_;
};

class RealPlayback : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        server_ = std::make_unique<soundcheck::SoundServer>();
        std::string why;
        if (!server_->start(&why)) server_failure_ = why;
    }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(server_failure_.empty()) << server_failure_;
        ASSERT_TRUE(recorder_.start());
        ASSERT_TRUE(recorder_.wait_until_running(0.2)) << "no sound from the monitor";
        calculator_.Form_Load();
        press("5");  // voice still off from the start
        EXPECT_FALSE(player_.has_audio_output()) << "no audio output before voice is used";
        press("AC");
        press("voice");  // voice on: says "yuyin"
        EXPECT_TRUE(player_.has_audio_output());
        run_events(static_cast<int>(prompt_seconds("wav_yuyin") * 1000) + 300);
    }

    void press(std::string_view token) { calculator_.Press(*key_by_token(token)); }

    // Stops recording once everything has died away; the sound heard, from the first press on.
    std::vector<std::int16_t> heard() {
        run_events(400);
        recorder_.stop();
        return recorder_.samples();
    }

    static inline std::unique_ptr<soundcheck::SoundServer> server_;
    static inline std::string server_failure_;
    MonitorRecorder recorder_;
    PromptPlayer player_;
    PlayingHost host_{player_};
    Calculator calculator_{host_};
};

struct Press {
    std::string_view token;
    const char* prompt;
};

TEST_F(RealPlayback, EachPromptSoundsOnceForTheLengthOfItsRecording) {
    // 5 + 3 =, as typed: digit, operator, digit, equals.
    const std::vector<Press> presses = {
        {"5", "wav_5"}, {"+", "wav_jia"}, {"3", "wav_3"}, {"=", "wav_dengyu"}};
    std::vector<soundcheck::Clock::time_point> pressed;
    for (const auto& step : presses) {
        pressed.push_back(soundcheck::Clock::now());
        press(step.token);
        run_events(static_cast<int>(prompt_seconds(step.prompt) * 1000) + 250);
    }
    const auto samples = heard();

    // The voice word from switching on came first; look only at what followed the first key.
    const std::size_t start = recorder_.index_at(pressed.front());
    const std::vector<std::int16_t> after(samples.begin() + static_cast<std::ptrdiff_t>(start),
                                          samples.end());
    const auto parts = soundcheck::sounding_parts(after, kRate);
    ASSERT_EQ(parts.size(), presses.size());

    const std::vector<std::int16_t> before(samples.begin(),
                                           samples.begin() + static_cast<std::ptrdiff_t>(start));
    const auto switched_on = soundcheck::sounding_parts(before, kRate);
    ASSERT_EQ(switched_on.size(), 1u) << "the voice key says its word once";
    EXPECT_NEAR(switched_on.front().seconds(kRate), prompt_seconds("wav_yuyin"), 0.05);

    for (std::size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(presses[i].prompt);
        EXPECT_NEAR(parts[i].seconds(kRate), prompt_seconds(presses[i].prompt), 0.05);
        // It started after its key, and soon.
        const double delay =
            std::chrono::duration<double>(recorder_.time_of(start + parts[i].first) - pressed[i])
                .count();
        EXPECT_GT(delay, -0.01);
        EXPECT_LT(delay, 0.25);
        // And it is that word.
        const auto match =
            soundcheck::find_prompt(after, prompt_samples(presses[i].prompt), kRate,
                                    parts[i].first - std::min(parts[i].first, samples_for(0.03)),
                                    parts[i].first + samples_for(0.03));
        EXPECT_GT(match.similarity, 0.7);
    }
}

TEST_F(RealPlayback, APromptStartedDuringAnotherCutsItOff) {
    // C with nothing typed says "qingchu" (0.8 s); key 1 comes 300 ms into it.
    const char* first = "wav_qingchu";
    const char* second = "wav_1";
    QElapsedTimer since_first;
    const auto pressed = soundcheck::Clock::now();
    press("C");
    since_first.start();
    run_events(300);
    press("1");
    const double gap = static_cast<double>(since_first.elapsed()) / 1000;
    const auto samples = heard();

    const std::size_t start = recorder_.index_at(pressed);
    const std::vector<std::int16_t> after(samples.begin() + static_cast<std::ptrdiff_t>(start),
                                          samples.end());
    const auto parts = soundcheck::sounding_parts(after, kRate);
    ASSERT_EQ(parts.size(), 1u) << "the second word follows the cut without a pause";
    const auto& sound = parts.front();
    // Cut off: not the first word's 0.8 s under the second (mixing) or before it (a queue).
    EXPECT_NEAR(sound.seconds(kRate), gap + prompt_seconds(second), 0.06);

    // The second word begins where the first was cut, and plays whole to the end.
    const auto match = soundcheck::find_prompt(after, prompt_samples(second), kRate,
                                               sound.first + samples_for(gap - 0.1),
                                               sound.first + samples_for(gap + 0.1));
    EXPECT_GT(match.similarity, 0.7);
    EXPECT_NEAR(static_cast<double>(match.at - sound.first) / kRate, gap, 0.06);
    EXPECT_NEAR(static_cast<double>(sound.end - match.at) / kRate, prompt_seconds(second), 0.05);

    // What came before the cut was the start of the first word.
    auto head = prompt_samples(first);
    head.resize(samples_for(0.25));
    const auto first_match = soundcheck::find_prompt(
        after, head, kRate, sound.first - std::min(sound.first, samples_for(0.03)),
        sound.first + samples_for(0.03));
    EXPECT_GT(first_match.similarity, 0.7);
}

TEST_F(RealPlayback, RapidKeysCutEachWordAndTheLastPlaysWhole) {
    // Ten digits 150 ms apart: every word is cut by the next, none is lost or queued.
    const std::vector<std::string_view> keys = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    const auto pressed = soundcheck::Clock::now();
    QElapsedTimer since_first;
    since_first.start();
    double last_press = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        while (since_first.elapsed() < static_cast<qint64>(150 * i))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        last_press = static_cast<double>(since_first.elapsed()) / 1000;
        press(keys[i]);
    }
    run_events(static_cast<int>(prompt_seconds("wav_0") * 1000) + 100);
    const auto samples = heard();

    const std::size_t start = recorder_.index_at(pressed);
    const std::vector<std::int16_t> after(samples.begin() + static_cast<std::ptrdiff_t>(start),
                                          samples.end());
    const auto parts = soundcheck::sounding_parts(after, kRate);
    ASSERT_EQ(parts.size(), 1u);
    const auto& sound = parts.front();
    // Queued words would last about three seconds; the slack covers the first word's start,
    // which waits for the audio output to open (up to ~0.1 s on a busy machine).
    EXPECT_NEAR(sound.seconds(kRate), last_press + prompt_seconds("wav_0"), 0.15);
    const auto match = soundcheck::find_prompt(after, prompt_samples("wav_0"), kRate,
                                               sound.first + samples_for(last_press - 0.1),
                                               sound.first + samples_for(last_press + 0.1));
    EXPECT_GT(match.similarity, 0.7);
    EXPECT_NEAR(static_cast<double>(sound.end - match.at) / kRate, prompt_seconds("wav_0"), 0.05);
}

TEST_F(RealPlayback, AResultReadAloudIsOneSoundThatTheNextKeyCuts) {
    calculator_.SetReadout(true);
    for (const char* token : {"2", "0", "0", "9", ".", "5", "+", "0"})
        calculator_.Press(*key_by_token(token));
    run_events(600);
    // 等于 二千零九点五: six words with the same short silence between them.
    const std::vector<const char*> words = {"wav_dengyu", "wav_2",    "wav_qian", "wav_0",
                                            "wav_9",      "wav_dian", "wav_5"};
    double spoken = 0;
    for (const char* word : words) spoken += prompt_seconds(word);
    spoken += static_cast<double>(words.size() - 1) * PromptPlayer::kJoinGapMilliseconds / 1000;

    const auto pressed = soundcheck::Clock::now();
    calculator_.Press(*key_by_token("="));
    run_events(static_cast<int>(spoken * 1000) + 200);
    // Again, and a digit cuts the reading after 0.8 s.
    const auto again = soundcheck::Clock::now();
    calculator_.Press(*key_by_token("="));
    run_events(800);
    calculator_.Press(*key_by_token("7"));
    run_events(static_cast<int>(prompt_seconds("wav_7") * 1000) + 100);
    const auto samples = heard();

    const std::size_t start = recorder_.index_at(pressed);
    const std::size_t cut_start = recorder_.index_at(again);
    const std::vector<std::int16_t> whole(samples.begin() + static_cast<std::ptrdiff_t>(start),
                                          samples.begin() + static_cast<std::ptrdiff_t>(cut_start));
    const auto parts = soundcheck::sounding_parts(whole, kRate);
    ASSERT_EQ(parts.size(), 1u) << "the reading is one sound";
    EXPECT_NEAR(parts.front().seconds(kRate), spoken, 0.06);
    EXPECT_LT(static_cast<double>(parts.front().first) / kRate, 0.25);
    // It begins with 等于 and ends with the last digit, each where the joining put it.
    const auto& sound = parts.front();
    EXPECT_GT(soundcheck::find_prompt(whole, prompt_samples("wav_dengyu"), kRate,
                                      sound.first - std::min(sound.first, samples_for(0.03)),
                                      sound.first + samples_for(0.03))
                  .similarity,
              0.7);
    const std::size_t last = sound.end - std::min(sound.end, samples_for(prompt_seconds("wav_5")));
    EXPECT_GT(
        soundcheck::find_prompt(whole, prompt_samples("wav_5"), kRate,
                                last - std::min(last, samples_for(0.03)), last + samples_for(0.03))
            .similarity,
        0.7);

    const std::vector<std::int16_t> cut(samples.begin() + static_cast<std::ptrdiff_t>(cut_start),
                                        samples.end());
    const auto cut_parts = soundcheck::sounding_parts(cut, kRate);
    ASSERT_EQ(cut_parts.size(), 1u);
    EXPECT_NEAR(cut_parts.front().seconds(kRate), 0.8 + prompt_seconds("wav_7"), 0.12);
}

TEST_F(RealPlayback, SwitchedOffTheVoiceKeyAndTheKeysAreSilent) {
    const auto pressed = soundcheck::Clock::now();
    press("voice");  // off
    run_events(50);
    press("5");
    run_events(100);
    press("+");
    const auto samples = heard();

    const std::size_t start = recorder_.index_at(pressed);
    const std::vector<std::int16_t> after(samples.begin() + static_cast<std::ptrdiff_t>(start),
                                          samples.end());
    EXPECT_TRUE(soundcheck::sounding_parts(after, kRate).empty());
    EXPECT_EQ(player_.PromptBuffer(), load_prompt("wav_yuyin", "wave")) << "buffer untouched";
}

}  // namespace
}  // namespace abacor
