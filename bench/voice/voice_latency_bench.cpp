// Presses key 5 twenty times with voice on, then equals ten times with the result read aloud,
// and measures, for each press, the time from the key being handled to the first sounding
// sample on the sink's monitor. Prints every figure and the medians. Starts and stops its own
// PulseAudio server.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/calculator.h"
#include "engine/engine_host.h"
#include "engine/key_table.h"
#include "tests/voice/sound_parts.h"
#include "tests/voice/sound_server.h"
#include "voice/prompt_player.h"

namespace {

using abacor::soundcheck::Clock;

class PlayingHost : public abacor::NullEngineHost {
  public:
    explicit PlayingHost(abacor::PromptPlayer& player) : player_(player) {}
    void start_prompt(std::string_view name, std::string_view type) override {
        player_.start_prompt(name, type);
    }
    void start_prompts(const std::vector<std::string_view>& names, std::string_view type) override {
        player_.start_prompts(names, type);
    }

  private:
    abacor::PromptPlayer& player_;
};

void run_events(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    constexpr int kPresses = 20;
    constexpr int kReadings = 10;
    constexpr int kRate = abacor::soundcheck::MonitorRecorder::kRate;

    abacor::soundcheck::SoundServer server;
    std::string why;
    if (!server.start(&why)) {
        std::fprintf(stderr, "voice_latency_bench: %s\n", why.c_str());
        return 1;
    }
    abacor::soundcheck::MonitorRecorder recorder;
    if (!recorder.start() || !recorder.wait_until_running(0.3)) {
        std::fprintf(stderr, "voice_latency_bench: no sound from the monitor\n");
        return 1;
    }

    abacor::PromptPlayer player;
    PlayingHost host(player);
    abacor::Calculator calculator(host);
    calculator.Form_Load();
    const auto switched_on = Clock::now();
    // Voice on; the first prompt also opens the audio output.
    calculator.Press(*abacor::key_by_token("voice"));
    run_events(1000);

    std::vector<Clock::time_point> pressed;
    std::vector<double> handler_ms;
    auto press = [&](const char* token, int count, int pause_ms) {
        for (int i = 0; i < count; ++i) {
            pressed.push_back(Clock::now());
            calculator.Press(*abacor::key_by_token(token));
            handler_ms.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - pressed.back()).count());
            run_events(pause_ms);
        }
    };
    press("5", kPresses, 650);
    // 5 + 4 =, then equals again: 等于 and the growing sum (十四, 二十三, ...) read aloud, long
    // enough to be one sound, and each over before the next press.
    calculator.SetReadout(true);
    for (const char* token : {"AC", "5", "+", "4"}) calculator.Press(*abacor::key_by_token(token));
    run_events(650);
    press("=", kReadings, 2200);
    run_events(200);
    recorder.stop();
    const auto samples = recorder.samples();
    const auto parts = abacor::soundcheck::sounding_parts(samples, kRate);

    auto first_sound_after = [&](Clock::time_point moment) -> double {
        const std::size_t from = recorder.index_at(moment);
        for (const auto& part : parts)
            if (part.first >= from)
                return std::chrono::duration<double, std::milli>(recorder.time_of(part.first) -
                                                                 moment)
                    .count();
        return -1;
    };

    std::printf("first prompt (opens the audio output): %.1f ms\n", first_sound_after(switched_on));
    std::vector<double> latencies;
    std::vector<double> reading_latencies;
    for (std::size_t i = 0; i < pressed.size(); ++i) {
        const bool reading = i >= static_cast<std::size_t>(kPresses);
        const double ms = first_sound_after(pressed[i]);
        std::printf("%s %2zu: key to sound %6.1f ms, handler %5.2f ms\n",
                    reading ? "reading" : "press  ", reading ? i - kPresses + 1 : i + 1, ms,
                    handler_ms[i]);
        if (ms >= 0 && ms < 600) (reading ? reading_latencies : latencies).push_back(ms);
    }
    if (latencies.size() != kPresses || reading_latencies.size() != kReadings) {
        std::printf("only %zu of %d presses and %zu of %d readings were heard\n", latencies.size(),
                    kPresses, reading_latencies.size(), kReadings);
        return 1;
    }
    std::printf("median key to first sound: %.1f ms (min %.1f, max %.1f); goal < 50 ms\n",
                median(latencies), *std::min_element(latencies.begin(), latencies.end()),
                *std::max_element(latencies.begin(), latencies.end()));
    std::printf(
        "median equals to first sound of 等于 and its reading: %.1f ms (min %.1f, max "
        "%.1f); goal < 30 ms\n",
        median(reading_latencies),
        *std::min_element(reading_latencies.begin(), reading_latencies.end()),
        *std::max_element(reading_latencies.begin(), reading_latencies.end()));
    std::printf("median handler time: %.2f ms\n", median(handler_ms));
    return median(latencies) < 50 && median(reading_latencies) < 30 ? 0 : 2;
}
