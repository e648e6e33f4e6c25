#include "app/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <optional>

namespace abacor {
namespace {

constexpr int kAskForMs = 800;         // the later start is gone within a second
constexpr int kAnswerWithinMs = 2000;  // a connection that says nothing is dropped
constexpr qsizetype kLongestRequest = 64;

// The socket's address; none when the path does not fit (the start then runs on its own).
std::optional<sockaddr_un> address_of(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    if (bytes.isEmpty() || static_cast<std::size_t>(bytes.size()) >= sizeof(address.sun_path))
        return std::nullopt;
    std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return address;
}

// Waits for `events` on `socket` until `deadline`.
bool wait_for(int socket, short events, const QDeadlineTimer& deadline) {
    pollfd watched{socket, events, 0};
    while (true) {
        const int result = ::poll(&watched, 1, static_cast<int>(deadline.remainingTime()));
        if (result > 0) return (watched.revents & events) != 0;
        if (result == 0 || errno != EINTR) return false;
    }
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const noexcept { return fd_; }

  private:
    int fd_;
};

}  // namespace

QString instance_name(const QString& runtime_dir, const QString& display,
                      const QString& wayland_display) {
    const QByteArray identity =
        (runtime_dir + QLatin1Char('\n') + display + QLatin1Char('\n') + wayland_display).toUtf8();
    const QByteArray digest = QCryptographicHash::hash(identity, QCryptographicHash::Sha256);
    return QStringLiteral("abacor-") + QString::fromLatin1(digest.toHex().left(16));
}

SingleInstance::SingleInstance(QString folder) : folder_(std::move(folder)) {
    if (folder_.isEmpty())
        folder_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    name_ = instance_name(folder_, qEnvironmentVariable("DISPLAY"),
                          qEnvironmentVariable("WAYLAND_DISPLAY"));
}

SingleInstance::~SingleInstance() {
    if (listener_ >= 0) ::close(listener_);
}

QString SingleInstance::socket_path() const {
    return QDir(folder_).filePath(name_ + QStringLiteral(".socket"));
}

SingleInstance::Outcome SingleInstance::claim() {
    if (folder_.isEmpty() || !QDir().mkpath(folder_)) return Outcome::alone;
    lock_ = std::make_unique<QLockFile>(QDir(folder_).filePath(name_ + QStringLiteral(".lock")));
    // Not stale by age: a calculator runs for weeks. A holder that is no longer running is
    // found out by QLockFile itself, and its lock removed.
    lock_->setStaleLockTime(0);
    const QDeadlineTimer deadline(kAskForMs);
    while (true) {
        if (lock_->tryLock(0)) {
            listen();
            return Outcome::first;
        }
        if (lock_->error() != QLockFile::LockFailedError) break;  // a folder we cannot write
        if (ask_running_one()) return Outcome::forwarded;
        // The holder may be starting up and not listening yet, or just ending.
        if (deadline.hasExpired()) break;
        QThread::msleep(50);
    }
    lock_.reset();
    return Outcome::alone;
}

bool SingleInstance::ask_running_one() const {
    const std::optional<sockaddr_un> address = address_of(socket_path());
    if (!address) return false;
    const FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.get() < 0) return false;
    const QDeadlineTimer deadline(600);
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) !=
        0) {
        if (errno != EINPROGRESS && errno != EAGAIN) return false;
        if (!wait_for(socket.get(), POLLOUT, deadline)) return false;
        int error = 0;
        socklen_t size = sizeof(error);
        if (::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
            return false;
    }
    const std::size_t request_size = std::strlen(kShowRequest);
    if (::send(socket.get(), kShowRequest, request_size, MSG_NOSIGNAL) !=
        static_cast<ssize_t>(request_size))
        return false;
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < kLongestRequest) {
        if (!wait_for(socket.get(), POLLIN, deadline)) break;
        char buffer[kLongestRequest];
        const ssize_t got = ::recv(socket.get(), buffer, sizeof(buffer), 0);
        if (got <= 0) break;
        answer.append(buffer, got);
    }
    return answer == kShowAnswer;
}

void SingleInstance::listen() {
    const std::optional<sockaddr_un> address = address_of(socket_path());
    if (!address) return;
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener_ < 0) return;
    // A socket file left by a holder that died would refuse the bind; we hold the lock, so
    // nothing else listens there now.
    ::unlink(address->sun_path);
    // Only this user may ask: the socket is made without rights for anyone else.
    const mode_t old_mask = ::umask(0077);
    const bool bound =
        ::bind(listener_, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0;
    ::umask(old_mask);
    if (!bound || ::listen(listener_, 8) != 0) {
        ::close(listener_);
        listener_ = -1;
        return;
    }
    listener_notifier_ = new QSocketNotifier(listener_, QSocketNotifier::Read, this);
    connect(listener_notifier_, &QSocketNotifier::activated, this,
            &SingleInstance::accept_connections);
}

void SingleInstance::accept_connections() {
    while (true) {
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0) return;
        read_request(connection);
    }
}

void SingleInstance::read_request(int connection) {
    auto* notifier = new QSocketNotifier(connection, QSocketNotifier::Read, this);
    auto request = std::make_shared<QByteArray>();
    // Closes the connection once: after the request, or when it said nothing in time.
    auto finish = [notifier, connection] {
        if (!notifier->isEnabled()) return;
        notifier->setEnabled(false);
        ::close(connection);
        notifier->deleteLater();
    };
    QTimer::singleShot(kAnswerWithinMs, notifier, finish);
    connect(notifier, &QSocketNotifier::activated, this, [this, connection, request, finish] {
        char buffer[kLongestRequest];
        const ssize_t got = ::recv(connection, buffer, sizeof(buffer), 0);
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
        if (got > 0) request->append(buffer, got);
        const bool complete = request->contains('\n') || request->size() >= kLongestRequest;
        if (got > 0 && !complete) return;
        // Only the one request is acted on; whatever else a start sends is ignored.
        if (*request == kShowRequest) {
            (void)::send(connection, kShowAnswer, std::strlen(kShowAnswer), MSG_NOSIGNAL);
            emit showRequested();
        }
        finish();
    });
}

}  // namespace abacor
