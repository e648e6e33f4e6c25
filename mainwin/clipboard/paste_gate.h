// Input that comes while a paste is being read waits for it: the read runs off the UI thread, and
// a key typed right after Ctrl+V must act on the pasted number, in the order the keys came, as it
// would had the read been instant.
#pragma once

#include <deque>
#include <functional>

namespace abacor {

class PasteGate {
  public:
    // A read starts: input from now on is held until every read under way has ended.
    void read_started() noexcept { ++reading_; }
    // A read has ended (its number landed, was refused, or its owner never answered); held input
    // runs while no other read is under way. Held input that starts a read waits for it in turn.
    void read_ended();
    // Runs `input` now, or holds it behind the reads under way and the input held before it.
    void run_or_hold(std::function<void()> input);
    // Whether input that comes now would be held.
    bool holding() const noexcept { return reading_ > 0 || !held_.empty(); }

  private:
    void run_held();

    int reading_ = 0;
    std::deque<std::function<void()>> held_;
};

}  // namespace abacor
