// A private, headless PulseAudio server with a null sink, and a recorder of its monitor.
// Both are child processes of the caller, stopped by their process ids.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace abacor::soundcheck {

using Clock = std::chrono::steady_clock;

// Starts `argv` with its standard output on a pipe (read end returned in `out_fd`; null leaves
// it alone) and standard error on /dev/null; the child is killed if this thread ends.
// Returns the pid, or -1 (a program that cannot be run exits with 127).
pid_t spawn(const std::vector<std::string>& argv, int* out_fd);
// Stops a child by pid (SIGTERM, then SIGKILL) and reaps it.
void stop_child(pid_t pid);

class SoundServer {
  public:
    SoundServer() = default;
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // Fresh runtime folder, server started and ready, this process (and its children) pointed
    // at it through PULSE_RUNTIME_PATH and PULSE_SERVER. False with `why` set on failure.
    bool start(std::string* why);
    void stop();
    const std::string& runtime_path() const { return runtime_path_; }

  private:
    std::string runtime_path_;
    pid_t pid_ = -1;
};

// Records the null sink's monitor (11025 Hz mono 16-bit) and notes when each sample arrived.
class MonitorRecorder {
  public:
    static constexpr int kRate = 11025;

    MonitorRecorder() = default;
    ~MonitorRecorder();
    MonitorRecorder(const MonitorRecorder&) = delete;
    MonitorRecorder& operator=(const MonitorRecorder&) = delete;

    bool start();
    // Waits until the recording has run for `seconds` (sound flowing before anything plays).
    bool wait_until_running(double seconds);
    void stop();

    std::vector<std::int16_t> samples() const;
    // When sample `index` reached the monitor, from the least delayed of the reads.
    Clock::time_point time_of(std::size_t index) const;
    // The first sample at or after `moment`.
    std::size_t index_at(Clock::time_point moment) const;

  private:
    void read_loop();

    pid_t pid_ = -1;
    int fd_ = -1;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::vector<std::int16_t> samples_;
    std::vector<std::pair<std::size_t, Clock::time_point>> arrivals_;  // samples so far, when
};

}  // namespace abacor::soundcheck
