// One calculator per desktop, in process: the first claim runs, a later one asks it to come
// forward and is done; anything else a client sends is ignored; displays do not share.
#include "app/single_instance.h"

#include <gtest/gtest.h>

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <future>

namespace abacor {
namespace {

TEST(SingleInstance, ALaterStartAsksTheFirstToComeForwardAndNothingElse) {
    QTemporaryDir runtime;
    SingleInstance first(runtime.path());
    QSignalSpy shown(&first, &SingleInstance::showRequested);
    ASSERT_EQ(first.claim(), SingleInstance::Outcome::first);

    // The later start blocks on its socket: it runs beside the event loop that answers it.
    auto later = std::async(std::launch::async, [&] {
        SingleInstance second(runtime.path());
        return second.claim();
    });
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return later.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        5000));
    EXPECT_EQ(later.get(), SingleInstance::Outcome::forwarded);
    EXPECT_EQ(shown.count(), 1);

    for (const QByteArray& other :
         {QByteArray("quit\n"), QByteArray("show --exec rm\n"), QByteArray(4096, 'x')}) {
        QLocalSocket client;
        client.connectToServer(first.socket_path());
        ASSERT_TRUE(client.waitForConnected(1000));
        client.write(other);
        client.flush();
        QTest::qWait(50);
        EXPECT_EQ(shown.count(), 1) << other.left(20).toStdString();
    }
}

TEST(SingleInstance, EachDisplayAndRuntimeFolderHasANameOfItsOwn) {
    const QString name = instance_name("/run/user/1000", ":0", "");
    EXPECT_EQ(name, instance_name("/run/user/1000", ":0", ""));
    EXPECT_NE(name, instance_name("/run/user/1000", ":1", ""));
    EXPECT_NE(name, instance_name("/run/user/1001", ":0", ""));
    EXPECT_NE(name, instance_name("/run/user/1000", ":0", "wayland-0"));
}

}  // namespace
}  // namespace abacor
