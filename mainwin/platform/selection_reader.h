// Reading a selection (the clipboard or the primary selection) as text on a worker thread, with
// a deadline, so an owner that never answers costs the caller a bounded wait. No Qt.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace abacor {

enum class Selection { clipboard, primary };

struct SelectionText {
    std::string utf8;       // at most the bytes asked for, cut at a whole character
    bool cut = false;       // the owner had more
    bool answered = false;  // false: nobody owns it, or the owner did not answer in time
};

class SelectionReader {
  public:
    virtual ~SelectionReader() = default;

    // The selection's text as UTF-8, at most `max_bytes` of it; empty when nobody owns the
    // selection, it holds no text, or the owner does not answer within `timeout` (or `cancel`
    // becomes true meanwhile). A transfer larger than what is kept may be left open: call
    // finish_transfer() to free the owner.
    virtual SelectionText read(Selection selection, std::chrono::milliseconds timeout,
                               const std::atomic<bool>* cancel, std::size_t max_bytes) = 0;
    // Takes the rest of an open transfer and throws it away, so the owner is free for other
    // programs; gives up after `timeout`.
    virtual void finish_transfer(std::chrono::milliseconds timeout,
                                 const std::atomic<bool>* cancel) = 0;
};

// The longest prefix of `text` of at most `max_bytes` that ends on a whole UTF-8 character
// (a malformed byte counts as one).
std::string utf8_prefix(std::string_view text, std::size_t max_bytes);

}  // namespace abacor
