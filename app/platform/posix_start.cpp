// The environment and the end requests the POSIX way: setenv, and the signals passed to the
// event loop through a pipe, the one thing a signal handler may safely do.
#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <utility>

#include "app/platform/start_platform.h"

namespace abacor {
namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

int g_signal_pipe[2] = {-1, -1};

void on_signal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signal_pipe[1], &byte, 1);
    errno = saved;
}

class PosixEndRequestWatch : public EndRequestWatch {
  public:
    explicit PosixEndRequestWatch(std::function<void()> on_request)
        : on_request_(std::move(on_request)), notifier_(g_signal_pipe[0], QSocketNotifier::Read) {
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] {
            char bytes[16];
            while (::read(g_signal_pipe[0], bytes, sizeof bytes) > 0) {
            }
            on_request_();
        });
        struct sigaction action {};
        action.sa_handler = on_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int signal : kEndSignals) sigaction(signal, &action, nullptr);
    }

    ~PosixEndRequestWatch() override {
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        for (int signal : kEndSignals) sigaction(signal, &action, nullptr);
        notifier_.setEnabled(false);
        ::close(g_signal_pipe[0]);
        ::close(g_signal_pipe[1]);
        g_signal_pipe[0] = g_signal_pipe[1] = -1;
    }

  private:
    std::function<void()> on_request_;
    QSocketNotifier notifier_;
};

}  // namespace

void set_environment(const char* name, const char* value) {
    ::setenv(name, value, 1);
}

void fail_at_once(std::string_view line) {
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
    ::_exit(1);
}

std::unique_ptr<EndRequestWatch> watch_end_requests(std::function<void()> on_request) {
    if (::pipe2(g_signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;
    return std::make_unique<PosixEndRequestWatch>(std::move(on_request));
}

}  // namespace abacor
