// Presses key 5 twenty times with voice on and measures, for each press, the time from the key
// being handled to the first sounding sample on the sink's monitor. Prints every figure and the
// median. Starts and stops its own PulseAudio server.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/calculator.h"
#include "engine/engine_host.h"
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
    calculator.Cmd_Sound_Click();  // voice on; the first prompt also opens the audio output
    run_events(1000);

    std::vector<Clock::time_point> pressed;
    std::vector<double> handler_ms;
    for (int i = 0; i < kPresses; ++i) {
        pressed.push_back(Clock::now());
        calculator.Cmd_5_Click();
        handler_ms.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - pressed.back()).count());
        run_events(650);
    }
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
    for (int i = 0; i < kPresses; ++i) {
        const double ms = first_sound_after(pressed[static_cast<std::size_t>(i)]);
        std::printf("press %2d: key to sound %6.1f ms, handler %5.2f ms\n", i + 1, ms,
                    handler_ms[static_cast<std::size_t>(i)]);
        if (ms >= 0 && ms < 600) latencies.push_back(ms);
    }
    if (latencies.size() != kPresses) {
        std::printf("only %zu of %d presses were heard\n", latencies.size(), kPresses);
        return 1;
    }
    std::printf("median key to first sound: %.1f ms (min %.1f, max %.1f); goal < 50 ms\n",
                median(latencies), *std::min_element(latencies.begin(), latencies.end()),
                *std::max_element(latencies.begin(), latencies.end()));
    std::printf("median handler time: %.2f ms\n", median(handler_ms));
    return median(latencies) < 50 ? 0 : 2;
}
