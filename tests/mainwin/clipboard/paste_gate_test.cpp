// What comes while a paste is being read waits for it and then runs in the order it came.
#include "mainwin/clipboard/paste_gate.h"

#include <gtest/gtest.h>

#include <string>

namespace abacor {
namespace {

TEST(PasteGate, RunsAtOnceWhileNoReadIsUnderWay) {
    PasteGate gate;
    std::string done;
    gate.run_or_hold([&] { done += "1"; });
    EXPECT_EQ(done, "1");
    EXPECT_FALSE(gate.holding());
}

TEST(PasteGate, HoldsWhatComesDuringAReadAndRunsItInOrderAfter) {
    PasteGate gate;
    std::string done;
    gate.read_started();
    for (const char* input : {"+", "1", "="}) gate.run_or_hold([&done, input] { done += input; });
    EXPECT_EQ(done, "");
    EXPECT_TRUE(gate.holding());
    done += "7";  // the pasted number lands before the held keys act
    gate.read_ended();
    EXPECT_EQ(done, "7+1=");
    EXPECT_FALSE(gate.holding());
}

// Ctrl+V held behind a paste starts a read of its own when it runs: what follows it waits for
// that read too, and nothing that came later overtakes what is held.
TEST(PasteGate, AHeldPasteHoldsWhatFollowsIt) {
    PasteGate gate;
    std::string done;
    gate.read_started();
    gate.run_or_hold([&] { done += "a"; });
    gate.run_or_hold([&] {
        done += "V";
        gate.read_started();
    });
    gate.run_or_hold([&] { done += "b"; });
    gate.read_ended();
    EXPECT_EQ(done, "aV");
    gate.run_or_hold([&] { done += "c"; });
    EXPECT_EQ(done, "aV");
    gate.read_ended();
    EXPECT_EQ(done, "aVbc");
}

// Where the platform answers at once, the read ends inside the request: nothing is held.
TEST(PasteGate, AReadThatEndsAtOnceHoldsNothing) {
    PasteGate gate;
    std::string done;
    gate.run_or_hold([&] {
        done += "V";
        gate.read_started();
        done += "7";
        gate.read_ended();
    });
    gate.run_or_hold([&] { done += "+"; });
    EXPECT_EQ(done, "V7+");
    EXPECT_FALSE(gate.holding());
}

}  // namespace
}  // namespace abacor
