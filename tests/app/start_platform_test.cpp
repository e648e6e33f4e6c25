// The signals that end a program, while watched: they reach the event loop and end nothing,
// each watch in turn; unwatched again, they end the program as before.
#include "app/platform/start_platform.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <csignal>

namespace abacor {
namespace {

TEST(EndRequests, EachEndSignalReachesTheEventLoopAndIsDefaultAgainAfter) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        int requests = 0;
        {
            const auto watch = watch_end_requests([&] { ++requests; });
            ASSERT_NE(watch, nullptr);
            ASSERT_EQ(std::raise(signal), 0);
            EXPECT_EQ(requests, 0) << "called from the signal handler";
            EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 1; }, 5000));
        }
        struct sigaction now {};
        ASSERT_EQ(sigaction(signal, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, SIG_DFL);
    }
}

}  // namespace
}  // namespace abacor
