// The instance lock is a flock on its file and the socket a Unix one, both in a private folder.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include "app/platform/start_platform.h"

namespace abacor {
namespace {

constexpr int kAnswerWithinMs = 2000;  // a connection that says nothing is dropped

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

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

class PosixInstanceLock : public QObject, public InstanceLock {
  public:
    PosixInstanceLock(int lock, QString lock_path, QString folder, QString socket_name)
        : lock_(lock),
          lock_path_(std::move(lock_path)),
          folder_(std::move(folder)),
          socket_name_(std::move(socket_name)) {}

    ~PosixInstanceLock() override {
        delete listener_notifier_;
        if (listener_ >= 0) ::close(listener_);
        // Removed only while the file there is still ours: then no later start listens there.
        struct stat ours {};
        struct stat there {};
        if (::fstat(lock_, &ours) == 0 &&
            ::lstat(QFile::encodeName(lock_path_).constData(), &there) == 0 &&
            same_file(ours, there)) {
            const SocketAddress address(folder_, socket_name_);
            if (listener_ >= 0 && address.valid()) ::unlink(address.path());
            ::unlink(QFile::encodeName(lock_path_).constData());
        }
        ::close(lock_);
    }

    void listen(InstanceResponder respond, std::function<void()> answered) override {
        const SocketAddress address(folder_, socket_name_);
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
        respond_ = std::move(respond);
        answered_ = std::move(answered);
        listener_notifier_ = new QSocketNotifier(listener_, QSocketNotifier::Read, this);
        connect(listener_notifier_, &QSocketNotifier::activated, this,
                &PosixInstanceLock::accept_connections);
    }

  private:
    void accept_connections() {
        while (true) {
            const int connection =
                ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (connection < 0) return;
            read_request(connection);
        }
    }

    void read_request(int connection) {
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
            char buffer[kLongestMessage];
            const ssize_t got = ::recv(connection, buffer, sizeof(buffer), 0);
            if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
            if (got > 0) request->append(buffer, got);
            const bool complete = request->contains('\n') || request->size() >= kLongestMessage;
            if (got > 0 && !complete) return;
            // A start that stopped waiting for the answer runs on its own: it was not answered.
            const QByteArray answer = respond_(*request);
            if (!answer.isEmpty() &&
                ::send(connection, answer.constData(), static_cast<std::size_t>(answer.size()),
                       MSG_NOSIGNAL) == static_cast<ssize_t>(answer.size()))
                answered_();
            finish();
        });
    }

    int lock_;
    QString lock_path_;
    QString folder_;
    QString socket_name_;
    int listener_ = -1;
    QSocketNotifier* listener_notifier_ = nullptr;
    InstanceResponder respond_;
    std::function<void()> answered_;
};

class PosixInstancePlace : public InstancePlace {
  public:
    PosixInstancePlace(const QString& folder, const QString& lock_name, QString socket_name)
        : folder_(folder),
          lock_path_(QDir(folder).filePath(lock_name)),
          socket_name_(std::move(socket_name)),
          address_(folder_, socket_name_) {}

    bool reachable() const override { return address_.valid(); }

    QByteArray ask(const QByteArray& request, const QDeadlineTimer& deadline) const override {
        if (!address_.valid()) return {};
        // Only a socket of this user's is asked; a link is not followed.
        struct stat info {};
        if (::lstat(address_.path(), &info) != 0 || !S_ISSOCK(info.st_mode) ||
            info.st_uid != ::geteuid())
            return {};
        const FileDescriptor socket(
            ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        // A local socket connects at once or not at all (no listener yet, or a full backlog).
        if (socket.get() < 0 || ::connect(socket.get(), address_.get(), address_.size()) != 0)
            return {};
        ucred peer{};
        socklen_t peer_size = sizeof(peer);
        if (::getsockopt(socket.get(), SOL_SOCKET, SO_PEERCRED, &peer, &peer_size) != 0 ||
            peer.uid != ::geteuid())
            return {};
        if (::send(socket.get(), request.constData(), static_cast<std::size_t>(request.size()),
                   MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
            return {};
        QByteArray answer;
        while (!answer.contains('\n') && answer.size() < kLongestMessage) {
            if (!wait_for(socket.get(), POLLIN, deadline)) break;
            char buffer[kLongestMessage];
            const ssize_t got = ::recv(socket.get(), buffer, sizeof(buffer), 0);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            answer.append(buffer, got);
        }
        return answer;
    }

    LockAttempt take_lock() const override {
        using Result = LockAttempt::Result;
        const QByteArray path = QFile::encodeName(lock_path_);
        // A few rounds: what was cleared away, or a file removed under us, is tried again.
        for (int round = 0; round < 3; ++round) {
            FileDescriptor file(::open(
                path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
            if (file.get() < 0) {
                // A link where the lock goes is not followed but cleared away.
                if (errno == ELOOP && ::unlink(path.constData()) == 0) continue;
                return {Result::failed, nullptr};
            }
            struct stat opened {};
            if (::fstat(file.get(), &opened) != 0) return {Result::failed, nullptr};
            if (!S_ISREG(opened.st_mode)) {  // a pipe or a socket: no holder's lock either
                if (::unlink(path.constData()) == 0) continue;
                return {Result::failed, nullptr};
            }
            if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
                return {errno == EWOULDBLOCK ? Result::held : Result::failed, nullptr};
            // A holder that ended removed the file after we opened it: the lock is on the file
            // that is there now.
            struct stat there {};
            if (::lstat(path.constData(), &there) != 0 || !same_file(opened, there)) continue;
            // Whatever an earlier owner left in it, or the umask allowed, goes: only the pid,
            // for whoever looks.
            (void)::fchmod(file.get(), 0600);
            const QByteArray pid = QByteArray::number(::getpid()) + '\n';
            if (::ftruncate(file.get(), 0) == 0) {
                [[maybe_unused]] const ssize_t written =
                    ::pwrite(file.get(), pid.constData(), static_cast<std::size_t>(pid.size()), 0);
            }
            return {Result::taken, std::make_unique<PosixInstanceLock>(file.release(), lock_path_,
                                                                       folder_, socket_name_)};
        }
        return {Result::held, nullptr};
    }

  private:
    QString folder_;
    QString lock_path_;
    QString socket_name_;
    SocketAddress address_;
};

}  // namespace

bool is_own_folder(const QString& path, bool group_may_write) {
    const mode_t may_write = group_may_write ? S_IWGRP : 0;
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    return ::lstat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & S_IRWXU) == S_IRWXU &&
           (info.st_mode & (S_IWGRP | S_IWOTH) & ~may_write) == 0 &&
           ::faccessat(AT_FDCWD, native.constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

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

std::unique_ptr<InstancePlace> instance_place(const QString& folder, const QString& lock_name,
                                              const QString& socket_name) {
    return std::make_unique<PosixInstancePlace>(folder, lock_name, socket_name);
}

}  // namespace abacor
