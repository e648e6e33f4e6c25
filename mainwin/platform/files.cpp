#include "mainwin/platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <utility>

namespace abacor::files {
namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;
constexpr mode_t kOthers = 077;
constexpr int kLockPollUs = 2000;

QByteArray name_of(const QString& path) {
    return QFile::encodeName(path);
}

Identity identity_from(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

void narrow_handle(int handle) {
    struct stat info {};
    if (::fstat(handle, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & kOthers) != 0)
        ::fchmod(handle, info.st_mode & ~kOthers & 07777);
}

bool make_one(const QByteArray& path) {
    if (::mkdir(path.constData(), kFolderMode) == 0) return true;
    if (errno != EEXIST) return false;
    struct stat info {};
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

File::~File() {
    if (handle_ >= 0) ::close(handle_);
}

File::File(File&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), writable_(other.writable_) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        if (handle_ >= 0) ::close(handle_);
        handle_ = std::exchange(other.handle_, -1);
        writable_ = other.writable_;
    }
    return *this;
}

Identity File::identity() const {
    struct stat info {};
    return handle_ >= 0 && ::fstat(handle_, &info) == 0 ? identity_from(info) : Identity{};
}

std::int64_t File::size() const {
    struct stat info {};
    return handle_ >= 0 && ::fstat(handle_, &info) == 0 ? info.st_size : -1;
}

bool File::read_at(char* to, std::size_t size, std::int64_t at) const {
    while (size > 0) {
        const ssize_t n = ::pread(handle_, to, size, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        to += n;
        size -= static_cast<std::size_t>(n);
        at += n;
    }
    return true;
}

std::int64_t File::read_some(char* to, std::size_t size, std::int64_t at) const {
    while (true) {
        const ssize_t n = ::pread(handle_, to, size, at);
        if (n < 0 && errno == EINTR) continue;
        return n;
    }
}

bool File::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(handle_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool File::sync() {
    return ::fsync(handle_) == 0;
}

bool File::truncate(std::int64_t size) {
    return ::ftruncate(handle_, size) == 0;
}

void File::narrow() {
    if (handle_ >= 0) narrow_handle(handle_);
}

File open_locked(const QString& path, bool create, int wait_ms) {
    const QByteArray name = name_of(path);
    const QDeadlineTimer deadline(wait_ms);
    // Never through a link, never blocking on a pipe someone put there; every write at the end.
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_APPEND;
    while (true) {
        int handle = ::open(name.constData(), flags | O_RDWR | (create ? O_CREAT : 0), kFileMode);
        const bool writable = handle >= 0;
        if (handle < 0 && (errno == EACCES || errno == EROFS) && !create)
            handle = ::open(name.constData(), flags | O_RDONLY);
        if (handle < 0) return {};
        File file(handle, writable);
        struct stat opened {};
        if (::fstat(handle, &opened) != 0 || !S_ISREG(opened.st_mode)) return {};
        bool replaced = false;
        while (true) {
            const bool locked = ::flock(handle, LOCK_EX | LOCK_NB) == 0;
            // A file system without locks: the step goes on unlocked, as before locks.
            if (!locked && errno != EWOULDBLOCK && errno != EINTR) break;
            struct stat now {};
            if (::lstat(name.constData(), &now) != 0 ||
                identity_from(now) != identity_from(opened)) {
                replaced = true;  // by another writer, or removed: open it again
                break;
            }
            if (locked) break;
            if (deadline.hasExpired()) return {};
            ::usleep(kLockPollUs);
        }
        if (!replaced) return file;
        if (deadline.hasExpired()) return {};
    }
}

File open_plain(const QString& path) {
    const int handle = ::open(name_of(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (handle < 0) return {};
    File file(handle, false);
    struct stat info {};
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) return {};
    return file;
}

bool nobody_holds(const QString& path) {
    const int handle =
        ::open(name_of(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (handle < 0) return false;
    const File file(handle, false);
    return ::flock(handle, LOCK_EX | LOCK_NB) == 0;
}

File make_temporary(const QString& path, QString& name) {
    QByteArray pattern = name_of(path) + kTemporaryMark + "XXXXXX";
    const int handle = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (handle < 0) return {};
    ::fchmod(handle, kFileMode);  // mkostemp's mode, whatever the C library's age
    name = QFile::decodeName(pattern);
    return File(handle, true);
}

std::optional<Identity> identity_of(const QString& path) {
    struct stat info {};
    if (::lstat(name_of(path).constData(), &info) != 0) return std::nullopt;
    return identity_from(info);
}

bool link(const QString& from, const QString& to, bool* unsupported) {
    if (::link(name_of(from).constData(), name_of(to).constData()) == 0) return true;
    if (unsupported != nullptr)
        *unsupported = errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV || errno == EMLINK;
    return false;
}

bool rename(const QString& from, const QString& to) {
    return ::rename(name_of(from).constData(), name_of(to).constData()) == 0;
}

bool remove(const QString& path) {
    return ::unlink(name_of(path).constData()) == 0;
}

std::int64_t process_id() {
    return ::getpid();
}

bool make_private_folder(const QString& folder) {
    if (folder.isEmpty()) return false;
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    const QByteArray target = name_of(clean);
    struct stat info {};
    if (::stat(target.constData(), &info) != 0) {
        // Only the folders made here are made private: a parent that exists is someone else's.
        const QString parent = QFileInfo(clean).path();
        if (parent != clean && !QFileInfo(parent).isDir() && !make_private_folder(parent))
            return false;
        if (!make_one(target)) return false;
        if (::stat(target.constData(), &info) != 0) return false;
    }
    if (!S_ISDIR(info.st_mode)) return false;
    if ((info.st_mode & kOthers) != 0 && info.st_uid == ::geteuid())
        ::chmod(target.constData(), info.st_mode & ~kOthers & 07777);
    return true;
}

void narrow(const QString& path) {
    const QByteArray name = name_of(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
        (info.st_mode & kOthers) != 0)
        ::chmod(name.constData(), info.st_mode & ~kOthers & 07777);
}

void ensure_private_file(const QString& path) {
    const int handle = ::open(name_of(path).constData(),
                              O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, kFileMode);
    if (handle < 0) return;
    narrow_handle(handle);
    ::close(handle);
}

bool write_private_file(const QString& path, std::string_view bytes) {
    QString temporary;
    File file = make_temporary(path, temporary);
    if (!file.is_open()) return false;
    const bool written = file.write(bytes) && file.sync();
    file = File();
    if (!written || !rename(temporary, path)) {
        remove(temporary);
        return false;
    }
    return true;
}

}  // namespace abacor::files
