#include "tests/voice/sound_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace abacor::soundcheck {

pid_t spawn(const std::vector<std::string>& argv, int* out_fd) {
    int pipe_fds[2] = {-1, -1};
    if (out_fd && pipe2(pipe_fds, O_CLOEXEC) != 0) return -1;
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // Dies with the test even when the test crashes: no server left running for ever.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        const int null_fd = open("/dev/null", O_WRONLY);
        if (null_fd >= 0) dup2(null_fd, 2);
        if (out_fd) dup2(pipe_fds[1], 1);
        execvp(args[0], args.data());
        _exit(127);
    }
    if (out_fd) {
        close(pipe_fds[1]);
        *out_fd = pid > 0 ? pipe_fds[0] : -1;
        if (pid <= 0) close(pipe_fds[0]);
    }
    return pid > 0 ? pid : -1;
}

void stop_child(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        usleep(10'000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

namespace {

int run_and_wait(const std::vector<std::string>& argv) {
    const pid_t pid = spawn(argv, nullptr);
    if (pid < 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

SoundServer::~SoundServer() {
    stop();
}

bool SoundServer::start(std::string* why) {
    char folder[] = "/tmp/abacor-pulse-XXXXXX";
    if (!mkdtemp(folder)) {
        *why = "cannot make a runtime folder";
        return false;
    }
    runtime_path_ = folder;
    setenv("PULSE_RUNTIME_PATH", runtime_path_.c_str(), 1);
    setenv("PULSE_STATE_PATH", runtime_path_.c_str(), 1);
    setenv("PULSE_SERVER", ("unix:" + runtime_path_ + "/native").c_str(), 1);

    // While this process lives its audio connection keeps the server busy; should it die
    // without stopping the server, the server leaves 5 s after its last client.
    pid_ = spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=5", "--disallow-exit",
                  "--load=module-native-protocol-unix",
                  "--load=module-null-sink sink_name=ci_sink norewinds=1",
                  "--log-target=file:" + runtime_path_ + "/log"},
                 nullptr);
    if (pid_ < 0) {
        *why = "cannot start pulseaudio";
        return false;
    }
    for (int i = 0; i < 100; ++i) {
        if (run_and_wait({"pactl", "set-default-sink", "ci_sink"}) == 0) return true;
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            *why = "pulseaudio stopped at once; see its log";
            return false;
        }
        usleep(50'000);
    }
    *why = "pulseaudio did not become ready";
    return false;
}

void SoundServer::stop() {
    stop_child(pid_);
    pid_ = -1;
    if (!runtime_path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(runtime_path_, ignored);
        runtime_path_.clear();
    }
}

MonitorRecorder::~MonitorRecorder() {
    stop();
}

bool MonitorRecorder::start() {
    pid_ = spawn({"parec", "--latency-msec=20", "-d", "ci_sink.monitor", "--rate=11025",
                  "--channels=1", "--format=s16le", "--raw"},
                 &fd_);
    if (pid_ < 0) return false;
    reader_ = std::thread([this] { read_loop(); });
    return true;
}

void MonitorRecorder::read_loop() {
    std::vector<char> chunk(4096);
    std::vector<char> carry;  // an odd byte left from the last read
    for (;;) {
        const ssize_t got = read(fd_, chunk.data(), chunk.size());
        if (got <= 0) return;
        const auto now = Clock::now();
        carry.insert(carry.end(), chunk.begin(), chunk.begin() + got);
        const std::size_t whole = carry.size() / 2;
        std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < whole; ++i) {
            const auto lo = static_cast<unsigned char>(carry[2 * i]);
            const auto hi = static_cast<unsigned char>(carry[2 * i + 1]);
            samples_.push_back(static_cast<std::int16_t>(lo | (hi << 8)));
        }
        carry.erase(carry.begin(), carry.begin() + static_cast<std::ptrdiff_t>(2 * whole));
        arrivals_.emplace_back(samples_.size(), now);
    }
}

bool MonitorRecorder::wait_until_running(double seconds) {
    const auto wanted = static_cast<std::size_t>(seconds * kRate);
    for (int i = 0; i < 500; ++i) {
        {
            std::lock_guard lock(mutex_);
            if (samples_.size() >= wanted) return true;
        }
        usleep(10'000);
    }
    return false;
}

void MonitorRecorder::stop() {
    stop_child(pid_);
    pid_ = -1;
    if (reader_.joinable()) reader_.join();
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

std::vector<std::int16_t> MonitorRecorder::samples() const {
    std::lock_guard lock(mutex_);
    return samples_;
}

Clock::time_point MonitorRecorder::time_of(std::size_t index) const {
    using namespace std::chrono;
    std::lock_guard lock(mutex_);
    // A read returns samples some time after they were made; the smallest such delay over all
    // reads ties sample positions to the clock best.
    Clock::time_point zero = Clock::time_point::max();
    for (const auto& [count, arrived] : arrivals_) {
        const auto made = arrived - duration_cast<Clock::duration>(
                                        duration<double>(static_cast<double>(count) / kRate));
        zero = std::min(zero, made);
    }
    return zero +
           duration_cast<Clock::duration>(duration<double>(static_cast<double>(index) / kRate));
}

std::size_t MonitorRecorder::index_at(Clock::time_point moment) const {
    using namespace std::chrono;
    const auto zero = time_of(0);
    if (moment <= zero) return 0;
    return static_cast<std::size_t>(duration<double>(moment - zero).count() * kRate);
}

}  // namespace abacor::soundcheck
