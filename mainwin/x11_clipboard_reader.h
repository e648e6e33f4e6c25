// Reads the X11 CLIPBOARD as text over a connection of its own, giving up after a deadline, so a
// clipboard owner that never answers costs the caller a bounded wait. No Qt; meant for a worker.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

struct xcb_connection_t;

namespace abacor {

class X11ClipboardReader {
  public:
    // Connects to `display` (nullptr: $DISPLAY).
    explicit X11ClipboardReader(const char* display = nullptr);
    ~X11ClipboardReader();
    X11ClipboardReader(const X11ClipboardReader&) = delete;
    X11ClipboardReader& operator=(const X11ClipboardReader&) = delete;

    bool connected() const noexcept { return window_ != 0; }

    // The clipboard's text as UTF-8; "" when nobody owns the clipboard, it holds no text, or
    // the owner does not answer within `timeout` (or `cancel` becomes true meanwhile).
    // At most `max_bytes` are kept.
    std::string read_text(std::chrono::milliseconds timeout,
                          const std::atomic<bool>* cancel = nullptr,
                          std::size_t max_bytes = 64 * 1024);

  private:
    struct Atoms {
        std::uint32_t clipboard = 0, utf8_string = 0, string = 0, incr = 0;
        // Reads alternate between two properties, so a late answer to a read that timed out
        // is not taken for the answer to the next one.
        std::uint32_t properties[2] = {0, 0};
    };
    using Clock = std::chrono::steady_clock;

    // Asks for one target; true when the owner converted it into our property.
    bool convert(std::uint32_t target, Clock::time_point deadline, const std::atomic<bool>* cancel);
    std::string fetch_property(std::uint32_t target, Clock::time_point deadline,
                               const std::atomic<bool>* cancel, std::size_t max_bytes);
    // Waits for the next event of `response_type` for our window; nullptr on timeout.
    void* wait_for(std::uint8_t response_type, Clock::time_point deadline,
                   const std::atomic<bool>* cancel);

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t window_ = 0;
    Atoms atoms_;
    std::uint32_t property_ = 0;  // the property of the read in progress
    int reads_ = 0;
};

}  // namespace abacor
