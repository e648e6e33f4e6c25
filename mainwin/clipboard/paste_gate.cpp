#include "mainwin/clipboard/paste_gate.h"

#include <utility>

namespace abacor {

void PasteGate::read_ended() {
    if (reading_ > 0) --reading_;
    run_held();
}

void PasteGate::run_or_hold(std::function<void()> input) {
    if (!holding()) return input();
    held_.push_back(std::move(input));
}

void PasteGate::run_held() {
    while (reading_ == 0 && !held_.empty()) {
        const std::function<void()> input = std::move(held_.front());
        held_.pop_front();
        input();
    }
}

}  // namespace abacor
