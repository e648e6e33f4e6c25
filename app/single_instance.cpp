#include "app/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

namespace abacor {
namespace {

constexpr int kRetryMs = 50;
constexpr int kAnswerWithinMs = 2000;  // a connection that says nothing is dropped
constexpr qsizetype kLongestRequest = 64;

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const noexcept { return fd_; }
    int release() noexcept { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

// The socket's address. A path too long for sun_path is reached through its folder, held open
// here: /proc/self/fd/N/name is short however deep the folder lies. None when neither fits.
class SocketAddress {
  public:
    SocketAddress(const QString& folder, const QString& name) {
        address_.sun_family = AF_UNIX;
        QByteArray path = QFile::encodeName(QDir(folder).filePath(name));
        if (path.size() >= static_cast<qsizetype>(sizeof(address_.sun_path))) {
            folder_ = std::make_unique<FileDescriptor>(
                ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (folder_->get() < 0) return;
            path = "/proc/self/fd/" + QByteArray::number(folder_->get()) + '/' +
                   QFile::encodeName(name);
            if (path.size() >= static_cast<qsizetype>(sizeof(address_.sun_path))) return;
        }
        std::memcpy(address_.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        valid_ = true;
    }
    bool valid() const noexcept { return valid_; }
    const char* path() const noexcept { return address_.sun_path; }
    const sockaddr* get() const noexcept { return reinterpret_cast<const sockaddr*>(&address_); }
    static constexpr socklen_t size() noexcept { return sizeof(sockaddr_un); }

  private:
    std::unique_ptr<FileDescriptor> folder_;
    sockaddr_un address_{};
    bool valid_ = false;
};

// Waits for `events` on `socket` until `deadline`.
bool wait_for(int socket, short events, const QDeadlineTimer& deadline) {
    pollfd watched{socket, events, 0};
    while (true) {
        const int result = ::poll(&watched, 1, static_cast<int>(deadline.remainingTime()));
        if (result > 0) return (watched.revents & events) != 0;
        if (result == 0 || errno != EINTR) return false;
    }
}

// Asks whoever listens at `address` to come forward; true once it said it did. A running
// calculator busy elsewhere answers late, so the answer is awaited until `deadline`.
bool ask_running_one(const SocketAddress& address, const QDeadlineTimer& deadline) {
    if (!address.valid()) return false;
    // Only a socket of this user's decides that this start ends; a link is not followed.
    struct stat info {};
    if (::lstat(address.path(), &info) != 0 || !S_ISSOCK(info.st_mode) ||
        info.st_uid != ::geteuid())
        return false;
    const FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    // A local socket connects at once or not at all (no listener yet, or a full backlog).
    if (socket.get() < 0 || ::connect(socket.get(), address.get(), address.size()) != 0)
        return false;
    ucred peer{};
    socklen_t peer_size = sizeof(peer);
    if (::getsockopt(socket.get(), SOL_SOCKET, SO_PEERCRED, &peer, &peer_size) != 0 ||
        peer.uid != ::geteuid())
        return false;
    const std::size_t request_size = std::strlen(kShowRequest);
    if (::send(socket.get(), kShowRequest, request_size, MSG_NOSIGNAL) !=
        static_cast<ssize_t>(request_size))
        return false;
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < kLongestRequest) {
        if (!wait_for(socket.get(), POLLIN, deadline)) break;
        char buffer[kLongestRequest];
        const ssize_t got = ::recv(socket.get(), buffer, sizeof(buffer), 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        answer.append(buffer, got);
    }
    return answer == kShowAnswer;
}

// A folder of this user's, not a link to one, that no one outside `may_write` can change
// and that this process can write in (not read-only, say).
bool own_folder(const QString& path, mode_t may_write) {
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    return ::lstat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & S_IRWXU) == S_IRWXU &&
           (info.st_mode & (S_IWGRP | S_IWOTH) & ~may_write) == 0 &&
           ::faccessat(AT_FDCWD, native.constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

// Makes `path` and its missing parents, each new one 0700 whatever the umask.
bool make_private_folder(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0) {
        if (errno == EEXIST) return true;
        const QString parent = QFileInfo(path).path();
        if (errno != ENOENT || parent == path || !make_private_folder(parent)) return false;
        if (::mkdir(native.constData(), 0700) != 0) return errno == EEXIST;
    }
    // The umask may have taken the user's own rights.
    return ::chmod(native.constData(), 0700) == 0;
}

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// An X display as libxcb reads it, [host]:display[.screen], down to what tells displays apart:
// no screen, and no host when it is the local one ("" or "unix"). Anything else as it is.
QString x_display_identity(const QString& display) {
    const auto digits = [](QStringView text) {
        return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
    };
    const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
    if (colon < 0) return display;
    const QStringView rest = QStringView(display).mid(colon + 1);
    const qsizetype dot = rest.indexOf(QLatin1Char('.'));
    const QStringView number = dot < 0 ? rest : rest.left(dot);
    bool fits = false;
    const uint value = number.toUInt(&fits);
    if (!digits(number) || !fits || (dot >= 0 && !digits(rest.mid(dot + 1)))) return display;
    QString host = display.left(colon).toLower();
    if (host == QLatin1String("unix")) host.clear();
    return host + QLatin1Char(':') + QString::number(value);
}

}  // namespace

QString display_identity(const QString& display, const QString& wayland_display,
                         const QString& runtime_dir) {
    // libwayland finds a relative name in the runtime folder.
    QString wayland = wayland_display;
    if (!wayland.isEmpty() && !QDir::isAbsolutePath(wayland) && !runtime_dir.isEmpty())
        wayland = runtime_dir + QLatin1Char('/') + wayland;
    if (QDir::isAbsolutePath(wayland)) wayland = QDir::cleanPath(wayland);
    return QStringLiteral("x11 %1\nwayland %2").arg(x_display_identity(display), wayland);
}

QString instance_name(const QString& display_identity, const QByteArray& machine_id) {
    const QByteArray identity = display_identity.toUtf8() + '\n' + machine_id;
    const QByteArray digest = QCryptographicHash::hash(identity, QCryptographicHash::Sha256);
    return QStringLiteral("abacor-") + QString::fromLatin1(digest.toHex().left(16));
}

QString instance_folder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && own_folder(QDir::cleanPath(runtime), 0))
        return QDir::cleanPath(runtime);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!QDir::isAbsolutePath(data)) return {};
    const QString folder = QDir::cleanPath(data);
    // Made earlier under a umask of 002 (a group of the user's own), it is open to the group;
    // a stranger's socket is never asked anyway (ask_running_one checks its owner and peer).
    if (!make_private_folder(folder) || !own_folder(folder, S_IWGRP)) return {};
    return folder;
}

SingleInstance::SingleInstance(QString folder, std::chrono::milliseconds wait_for_running)
    : folder_(std::move(folder)), wait_for_running_(wait_for_running) {
    if (folder_.isEmpty()) folder_ = instance_folder();
    name_ = instance_name(
        display_identity(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"),
                         qEnvironmentVariable("XDG_RUNTIME_DIR")),
        QSysInfo::machineUniqueId());
}

SingleInstance::~SingleInstance() {
    delete listener_notifier_;
    if (listener_ >= 0) ::close(listener_);
    if (lock_ < 0) return;
    // Removed only while the file there is still ours: then no later start listens there.
    struct stat ours {};
    struct stat there {};
    if (::fstat(lock_, &ours) == 0 &&
        ::lstat(QFile::encodeName(lock_path()).constData(), &there) == 0 &&
        same_file(ours, there)) {
        const SocketAddress address(folder_, name_ + QStringLiteral(".socket"));
        if (listener_ >= 0 && address.valid()) ::unlink(address.path());
        ::unlink(QFile::encodeName(lock_path()).constData());
    }
    ::close(lock_);
}

QString SingleInstance::socket_path() const {
    return QDir(folder_).filePath(name_ + QStringLiteral(".socket"));
}

QString SingleInstance::lock_path() const {
    return QDir(folder_).filePath(name_ + QStringLiteral(".lock"));
}

SingleInstance::Outcome SingleInstance::claim() {
    if (folder_.isEmpty()) return Outcome::alone;
    const SocketAddress address(folder_, name_ + QStringLiteral(".socket"));
    const QDeadlineTimer deadline(wait_for_running_);
    while (true) {
        // Asked first: a running one whose lock file was removed still answers.
        if (ask_running_one(address, deadline)) return Outcome::forwarded;
        switch (take_lock()) {
            case Lock::taken:
                listen();
                return Outcome::first;
            case Lock::failed:
                return Outcome::alone;
            case Lock::held:
                break;
        }
        // The holder may be starting up and not listening yet, busy, or just ending.
        if (!address.valid()) return Outcome::alone;
        if (deadline.hasExpired()) {
            // Better a second calculator than none behind one that may never answer.
            std::fprintf(stderr,
                         "abacor: the running calculator did not answer within %lld ms; this "
                         "one runs on its own\n",
                         static_cast<long long>(wait_for_running_.count()));
            return Outcome::alone;
        }
        QThread::msleep(kRetryMs);
    }
}

SingleInstance::Lock SingleInstance::take_lock() {
    const QByteArray path = QFile::encodeName(lock_path());
    // A few rounds: what was cleared away, or a file removed under us, is tried again.
    for (int round = 0; round < 3; ++round) {
        FileDescriptor file(
            ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
        if (file.get() < 0) {
            // A link where the lock goes is not followed but cleared away.
            if (errno == ELOOP && ::unlink(path.constData()) == 0) continue;
            return Lock::failed;
        }
        struct stat opened {};
        if (::fstat(file.get(), &opened) != 0) return Lock::failed;
        if (!S_ISREG(opened.st_mode)) {  // a pipe or a socket: no holder's lock either
            if (::unlink(path.constData()) == 0) continue;
            return Lock::failed;
        }
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
            return errno == EWOULDBLOCK ? Lock::held : Lock::failed;
        // A holder that ended removed the file after we opened it: the lock is on the file
        // that is there now.
        struct stat there {};
        if (::lstat(path.constData(), &there) != 0 || !same_file(opened, there)) continue;
        // Whatever an earlier owner left in it, or the umask allowed, goes: only the pid, for
        // whoever looks.
        (void)::fchmod(file.get(), 0600);
        const QByteArray pid = QByteArray::number(::getpid()) + '\n';
        if (::ftruncate(file.get(), 0) == 0) {
            [[maybe_unused]] const ssize_t written =
                ::pwrite(file.get(), pid.constData(), static_cast<std::size_t>(pid.size()), 0);
        }
        lock_ = file.release();
        return Lock::taken;
    }
    return Lock::held;
}

void SingleInstance::listen() {
    const SocketAddress address(folder_, name_ + QStringLiteral(".socket"));
    if (!address.valid()) return;
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener_ < 0) return;
    // A socket file left by a holder that died would refuse the bind; we hold the lock, so
    // nothing else listens there now.
    ::unlink(address.path());
    // Only this user may ask: the socket is made 0600, whatever the umask was.
    const mode_t old_mask = ::umask(0177);
    const bool bound = ::bind(listener_, address.get(), address.size()) == 0;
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
        // Only the one request is acted on; whatever else a start sends is ignored. A start
        // that stopped waiting for the answer runs on its own: no window comes forward for it.
        const std::size_t answer_size = std::strlen(kShowAnswer);
        if (*request == kShowRequest && ::send(connection, kShowAnswer, answer_size,
                                               MSG_NOSIGNAL) == static_cast<ssize_t>(answer_size))
            emit showRequested();
        finish();
    });
}

}  // namespace abacor
