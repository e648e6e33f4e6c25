// A private Xvfb for one test binary: started on a free display (Xvfb -displayfd), stopped and
// reaped on destruction, so tests with displays run side by side.
#pragma once

#include <sys/types.h>

#include <string>

namespace abacor::testing {

class XvfbServer {
  public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts the server; true once it accepts clients. display() is then ":N".
    bool start(const std::string& screen = "1280x800x24");
    void stop();
    const std::string& display() const noexcept { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace abacor::testing
