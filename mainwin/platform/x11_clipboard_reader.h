// Reads an X11 selection (CLIPBOARD or PRIMARY) as text over a connection of its own, giving up
// after a deadline, so a selection owner that never answers costs the caller a bounded wait.
// No Qt; meant for a worker.
#pragma once

#include <cstdint>

#include "mainwin/platform/selection_reader.h"

struct xcb_connection_t;

namespace abacor {

class X11ClipboardReader : public SelectionReader {
  public:
    // Connects to `display` (nullptr: $DISPLAY).
    explicit X11ClipboardReader(const char* display = nullptr);
    ~X11ClipboardReader() override;
    X11ClipboardReader(const X11ClipboardReader&) = delete;
    X11ClipboardReader& operator=(const X11ClipboardReader&) = delete;

    bool connected() const noexcept { return window_ != 0; }

    // When the owner sends more than is kept in chunks (INCR), the transfer is left open.
    SelectionText read(Selection selection, std::chrono::milliseconds timeout,
                       const std::atomic<bool>* cancel, std::size_t max_bytes) override;
    // The CLIPBOARD's text only.
    std::string read_text(std::chrono::milliseconds timeout,
                          const std::atomic<bool>* cancel = nullptr,
                          std::size_t max_bytes = 64 * 1024);

    // True while an owner is waiting to send the rest of a transfer nobody needs.
    bool transfer_open() const noexcept { return open_property_ != 0; }
    // Holds at most one piece of the transfer at a time.
    void finish_transfer(std::chrono::milliseconds timeout,
                         const std::atomic<bool>* cancel = nullptr) override;

  private:
    struct Atoms {
        std::uint32_t clipboard = 0, primary = 0, utf8_string = 0, string = 0, incr = 0;
        // Reads alternate between two properties, so a late answer to a read that timed out
        // is not taken for the answer to the next one.
        std::uint32_t properties[2] = {0, 0};
    };
    using Clock = std::chrono::steady_clock;

    enum class Conversion { converted, refused, silent };
    // Asks for one target.
    Conversion convert(std::uint32_t selection, std::uint32_t target, Clock::time_point deadline,
                       const std::atomic<bool>* cancel);
    SelectionText fetch_property(std::uint32_t target, Clock::time_point deadline,
                                 const std::atomic<bool>* cancel, std::size_t max_bytes);
    // Reads the whole property in pieces, deleting it (which asks an INCR owner for the next
    // chunk); keeps bytes in `kept` up to `keep` of them in total. Returns the property's
    // length, or -1 when it could not be read.
    long take_property(std::uint32_t property, std::uint32_t& type, std::string& kept,
                       std::size_t keep);
    // Waits for the next event of `response_type` for our window; nullptr on timeout.
    void* wait_for(std::uint8_t response_type, Clock::time_point deadline,
                   const std::atomic<bool>* cancel);
    // Waits until `property` has a new value (the next INCR chunk).
    bool wait_new_value(std::uint32_t property, Clock::time_point deadline,
                        const std::atomic<bool>* cancel);

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t window_ = 0;
    Atoms atoms_;
    std::uint32_t property_ = 0;       // the property of the read in progress
    std::uint32_t open_property_ = 0;  // the property of a transfer left open, or 0
    int reads_ = 0;
};

}  // namespace abacor
