// One calculator per desktop, in process: the first claim runs, a later one asks it to come
// forward and is done, waiting for a busy one but not forever; anything else a client sends is
// ignored; whatever is left where the lock goes is taken over; without a runtime folder the
// private data folder serves; one display's spellings share, other displays do not.
#include "app/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <cstring>
#include <functional>
#include <future>
#include <optional>

#include "tests/support/file_bytes.h"

namespace abacor {
namespace {

using Outcome = SingleInstance::Outcome;
using testing::mode_of;
using testing::write_bytes;
using namespace std::chrono_literals;

constexpr int kLongerThanAnyWaitMs = 30000;

// A later start blocks on its socket: it runs beside the event loop that answers it.
Outcome claim_beside_event_loop(const QString& folder) {
    auto later = std::async(std::launch::async, [&] { return SingleInstance(folder).claim(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return later.wait_for(0s) == std::future_status::ready; },
                                kLongerThanAnyWaitMs));
    return later.get();
}

bool future_ready(std::future<Outcome>& future) {
    return future.wait_for(0s) == std::future_status::ready;
}

// A socket file whose listener is gone, as a holder killed with -9 leaves it.
void leave_dead_socket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
}

// Sets (or unsets) an environment variable for one test and puts it back after.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::optional<QByteArray>& value)
        : name_(name),
          old_(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {
        set(value);
    }
    ~ScopedEnv() { set(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    void set(const std::optional<QByteArray>& value) {
        if (value)
            qputenv(name_, *value);
        else
            qunsetenv(name_);
    }
    const char* name_;
    std::optional<QByteArray> old_;
};

class ScopedUmask {
  public:
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

  private:
    mode_t old_;
};

TEST(SingleInstance, ALaterStartAsksTheFirstToComeForwardAndNothingElse) {
    QTemporaryDir runtime;
    SingleInstance first(runtime.path());
    QSignalSpy shown(&first, &SingleInstance::showRequested);
    ASSERT_EQ(first.claim(), Outcome::first);

    EXPECT_EQ(claim_beside_event_loop(runtime.path()), Outcome::forwarded);
    EXPECT_EQ(shown.count(), 1);

    for (const QByteArray& other :
         {QByteArray("quit\n"), QByteArray("show --exec rm\n"), QByteArray(4096, 'x')}) {
        QLocalSocket client;
        client.connectToServer(first.socket_path());
        ASSERT_TRUE(client.waitForConnected(1000));
        client.write(other);
        client.flush();
        // It hangs up once it has read a whole request, or as much as one may be.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return client.state() == QLocalSocket::UnconnectedState; }, 5000));
        EXPECT_EQ(shown.count(), 1) << other.left(20).toStdString();
    }
}

TEST(SingleInstance, ALaterStartWaitsForABusyCalculatorButNotForever) {
    QTemporaryDir runtime;
    SingleInstance first(runtime.path());
    QSignalSpy shown(&first, &SingleInstance::showRequested);
    ASSERT_EQ(first.claim(), Outcome::first);

    // Busy: no event loop runs here, for longer than a later start once waited.
    auto later =
        std::async(std::launch::async, [&] { return SingleInstance(runtime.path()).claim(); });
    EXPECT_EQ(later.wait_for(2s), std::future_status::timeout) << "it did not wait";
    ASSERT_TRUE(QTest::qWaitFor([&] { return future_ready(later); }, kLongerThanAnyWaitMs));
    EXPECT_EQ(later.get(), Outcome::forwarded);
    EXPECT_EQ(shown.count(), 1);

    // Hung for good: a start that has waited its time runs on its own, and the first still
    // answers the next start without coming forward for the one that gave up.
    SingleInstance given_up(runtime.path(), 300ms);
    EXPECT_EQ(given_up.claim(), Outcome::alone);
    EXPECT_EQ(claim_beside_event_loop(runtime.path()), Outcome::forwarded);
    EXPECT_EQ(shown.count(), 2);
}

TEST(SingleInstance, WhateverIsLeftWhereTheLockGoesIsTakenOver) {
    const struct {
        const char* what;
        std::function<void(const QString& lock, const QString& socket, const QString& outside)>
            leave;
    } cases[] = {
        {"an empty file", [](auto& lock, auto&, auto&) { write_bytes(lock, {}); }},
        {"garbage beside a socket nobody answers",
         [](auto& lock, auto& socket, auto&) {
             write_bytes(lock, QByteArray("\x01\xff no pid here"));
             leave_dead_socket(socket);
         }},
        {"the pid of a start killed with -9",
         [](auto& lock, auto& socket, auto&) {
             write_bytes(lock, "2147483646\n");
             leave_dead_socket(socket);
         }},
        {"a link to a file elsewhere",
         [](auto& lock, auto&, auto& outside) { ASSERT_TRUE(QFile::link(outside, lock)); }},
        {"a pipe",
         [](auto& lock, auto&, auto&) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
         }},
    };
    for (const auto& left : cases) {
        SCOPED_TRACE(left.what);
        QTemporaryDir runtime;
        const QString outside = runtime.filePath("outside.txt");
        write_bytes(outside, "not the calculator's\n");
        std::optional<SingleInstance> first(std::in_place, runtime.path());
        left.leave(first->lock_path(), first->socket_path(), outside);

        ASSERT_EQ(first->claim(), Outcome::first);
        EXPECT_EQ(claim_beside_event_loop(runtime.path()), Outcome::forwarded);
        EXPECT_EQ(mode_of(first->lock_path()), 0600);
        QFile kept(outside);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "not the calculator's\n");
        // Its end leaves nothing behind, and the place free for the next.
        const QString lock = first->lock_path();
        const QString socket = first->socket_path();
        first.reset();
        EXPECT_FALSE(QFileInfo::exists(lock));
        EXPECT_FALSE(QFileInfo::exists(socket));
        EXPECT_EQ(SingleInstance(runtime.path()).claim(), Outcome::first);
    }
}

TEST(SingleInstance, AFolderTooDeepForASocketPathStillAnswers) {
    QTemporaryDir runtime;
    const QString deep = runtime.filePath(QString(120, QLatin1Char('d')));
    ASSERT_TRUE(QDir().mkpath(deep));
    SingleInstance first(deep);
    ASSERT_GT(QFile::encodeName(first.socket_path()).size(),
              static_cast<qsizetype>(sizeof(sockaddr_un::sun_path)));
    ASSERT_EQ(first.claim(), Outcome::first);
    EXPECT_EQ(claim_beside_event_loop(deep), Outcome::forwarded);
}

TEST(SingleInstanceFolder, TheRuntimeFolderServesOnlyWhenItIsTheUsersAlone) {
    QTemporaryDir scratch;
    const ScopedEnv data_home("XDG_DATA_HOME", QFile::encodeName(scratch.filePath("data")));
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const auto folder = [&](const char* name, mode_t mode) {
        const QString path = scratch.filePath(name);
        QDir().mkpath(path);
        ::chmod(QFile::encodeName(path).constData(), mode);
        return path;
    };
    const QString usable = folder("usable", 0700);
    EXPECT_EQ(usable, [&] {
        const ScopedEnv runtime("XDG_RUNTIME_DIR", QFile::encodeName(usable + "/"));
        return instance_folder();
    }());

    write_bytes(scratch.filePath("file"), "");
    QFile::link(usable, scratch.filePath("link"));
    QString others = folder("others", 0700);
    // Run as root, a folder is made another user's; otherwise the root folder is one.
    if (::geteuid() == 0)
        ASSERT_EQ(::chown(QFile::encodeName(others).constData(), 65534, 65534), 0);
    else
        others = QStringLiteral("/");
    const std::optional<QString> unusable[] = {
        std::nullopt,
        QString(),
        QStringLiteral("relative/run"),
        scratch.filePath("missing"),
        scratch.filePath("file"),
        scratch.filePath("link"),
        folder("group-writable", 0770),
        folder("read-only", 0500),
        others,
    };
    for (const std::optional<QString>& runtime_dir : unusable) {
        SCOPED_TRACE(runtime_dir.value_or("(unset)").toStdString());
        const ScopedEnv runtime(
            "XDG_RUNTIME_DIR",
            runtime_dir ? std::optional(QFile::encodeName(*runtime_dir)) : std::nullopt);
        EXPECT_EQ(instance_folder(), data);
    }
}

TEST(SingleInstanceFolder, WithoutARuntimeFolderTheDataFolderServesAndAllIsPrivate) {
    // The loosest umask and one that would leave even the user no rights.
    for (const mode_t mask : {mode_t{0}, mode_t{0777}}) {
        SCOPED_TRACE(mask);
        QTemporaryDir scratch;
        const ScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
        const ScopedEnv data_home("XDG_DATA_HOME", QFile::encodeName(scratch.filePath("new/data")));
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        const ScopedUmask umask(mask);

        SingleInstance first;
        ASSERT_EQ(first.claim(), Outcome::first);
        EXPECT_EQ(QFileInfo(first.lock_path()).path(), data);
        EXPECT_EQ(claim_beside_event_loop({}), Outcome::forwarded);
        for (const QString& made : {scratch.filePath("new"), scratch.filePath("new/data"), data})
            EXPECT_EQ(mode_of(made), 0700) << made.toStdString();
        EXPECT_EQ(mode_of(first.lock_path()), 0600);
        EXPECT_EQ(mode_of(first.socket_path()), 0600);
    }
}

TEST(SingleInstanceFolder, ADataFolderAlreadyThereServesAsItIs) {
    QTemporaryDir scratch;
    const ScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
    const ScopedEnv data_home("XDG_DATA_HOME", QFile::encodeName(scratch.path()));
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    ASSERT_TRUE(QDir().mkpath(data));
    // As the tape leaves it under a umask of 002; open to everyone it is no place for a lock.
    for (const auto& [mode, serves] : {std::pair{0775, true}, std::pair{0777, false}}) {
        ::chmod(QFile::encodeName(data).constData(), static_cast<mode_t>(mode));
        EXPECT_EQ(instance_folder(), serves ? data : QString()) << std::oct << mode;
        EXPECT_EQ(mode_of(data), static_cast<mode_t>(mode));
    }
}

TEST(DisplayIdentity, SpellingsOfOneDisplayAreOneAndOtherDisplaysAreNot) {
    const QString runtime = QStringLiteral("/run/user/1000");
    const struct {
        const char *display_a, *wayland_a, *display_b, *wayland_b;
        bool same;
    } cases[] = {
        {":0", "", ":0.0", "", true},
        {":0", "", "unix:0", "", true},
        {":0", "", "unix:0.0", "", true},
        {":0.1", "", "UNIX:00", "", true},
        {"localhost:10.0", "", "LocalHost:10", "", true},
        {"localhost:10.0", "", ":10", "", false},
        {"otherhost:10.0", "", "localhost:10.0", "", false},
        {":0", "", ":1", "", false},
        {":1", "", ":10", "", false},
        {":0", "", "", "", false},
        {"", "wayland-0", "", "/run/user/1000/wayland-0", true},
        {"", "wayland-0", "", "/run/user/1000//wayland-0/", true},
        {"", "wayland-0", "", "wayland-1", false},
        {"", "wayland-0", "", "/tmp/wayland-0", false},
        {":0", "wayland-0", "unix:0.0", "/run/user/1000/wayland-0", true},
        {":0", "wayland-0", ":0", "", false},
        // What libxcb would not read stays as it is rather than being taken for another.
        {":4294967296", "", ":0", "", false},
        {":0.x", "", ":0", "", false},
        {":", "", ":0", "", false},
        {"::1:0", "", ":0", "", false},
    };
    for (const auto& c : cases) {
        const QString a = display_identity(c.display_a, c.wayland_a, runtime);
        const QString b = display_identity(c.display_b, c.wayland_b, runtime);
        EXPECT_EQ(a == b, c.same) << c.display_a << " " << c.wayland_a << " | " << c.display_b
                                  << " " << c.wayland_b;
    }
}

TEST(DisplayIdentity, EachDisplayAndMachineHasAFileNameOfItsOwn) {
    const QString zero = display_identity(":0", "", "/run/user/1000");
    const QString name = instance_name(zero, "machine-a");
    EXPECT_EQ(name, instance_name(display_identity("unix:0.0", "", "/run/user/1000"), "machine-a"));
    EXPECT_NE(name, instance_name(display_identity(":1", "", "/run/user/1000"), "machine-a"));
    EXPECT_NE(name, instance_name(zero, "machine-b"));
    // Whatever the display is called, the name is a plain file name.
    EXPECT_TRUE(QRegularExpression("^abacor-[0-9a-f]{16}$")
                    .match(instance_name(display_identity("../../x:0/\n", "", ""), {}))
                    .hasMatch());
}

}  // namespace
}  // namespace abacor
