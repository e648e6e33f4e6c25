#include "mainwin/tape/tape_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <map>
#include <optional>
#include <utility>

#include "mainwin/tape/private_files.h"

namespace abacor {
namespace {

// A writer that holds the lock longer than this is stuck; the step fails and is tried again.
constexpr int kLockWaitMs = 2000;
constexpr int kLockPollUs = 2000;

const QString kTemporaryMark = QStringLiteral(".tmp-");
const QString kClearedMark = QStringLiteral(".cleared-");

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The tape file open and locked, for as long as this lives. The lock is taken on the file
// itself; a writer that replaced the file while we waited is noticed by its new inode, and the
// new file is locked instead.
class LockedFile {
  public:
    LockedFile(const QByteArray& path, bool create) {
        const QDeadlineTimer deadline(kLockWaitMs);
        while (open_once(path, create, deadline)) {
        }
    }
    ~LockedFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;
    int fd() const noexcept { return fd_; }
    const struct stat& info() const noexcept { return info_; }
    int error() const noexcept { return error_; }
    bool writable() const noexcept { return writable_; }
    int release() noexcept { return std::exchange(fd_, -1); }

  private:
    // True when the file changed under us and the open has to start again.
    bool open_once(const QByteArray& path, bool create, const QDeadlineTimer& deadline) {
        // Never through a link, never blocking on a pipe someone put there.
        const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_APPEND;
        int fd = ::open(path.constData(), flags | O_RDWR | (create ? O_CREAT : 0),
                        private_files::kFileMode);
        writable_ = fd >= 0;
        if (fd < 0 && (errno == EACCES || errno == EROFS) && !create)
            fd = ::open(path.constData(), flags | O_RDONLY);
        if (fd < 0) {
            error_ = errno;
            return false;
        }
        if (::fstat(fd, &info_) != 0 || !S_ISREG(info_.st_mode)) {
            error_ = EINVAL;
            ::close(fd);
            return false;
        }
        while (true) {
            const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            if (!locked && errno != EWOULDBLOCK && errno != EINTR) {
                // A file system without locks: the step goes on unlocked, as before locks.
                break;
            }
            struct stat now {};
            if (::lstat(path.constData(), &now) != 0 || !same_file(now, info_)) {
                ::close(fd);
                if (deadline.hasExpired()) {
                    error_ = EBUSY;
                    return false;
                }
                return true;  // replaced or removed by another writer: open it again
            }
            if (locked) break;
            if (deadline.hasExpired()) {
                error_ = EBUSY;
                ::close(fd);
                return false;
            }
            ::usleep(kLockPollUs);
        }
        ::fstat(fd, &info_);  // its size now that nobody else writes
        fd_ = fd;
        error_ = 0;
        return false;
    }

    int fd_ = -1;
    int error_ = 0;
    bool writable_ = false;
    struct stat info_ {};
};

bool read_at(int fd, char* to, std::size_t size, off_t at) {
    while (size > 0) {
        const ssize_t n = ::pread(fd, to, size, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        to += n;
        size -= static_cast<std::size_t>(n);
        at += n;
    }
    return true;
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The bytes of an open file of `size` bytes: the whole of it, or its first line and its last
// kTapeFileLimit bytes. Null when it cannot be read.
std::optional<std::string> read_file(int fd, off_t size, bool& cut) {
    const auto limit = static_cast<off_t>(kTapeFileLimit);
    cut = size > limit;
    std::string bytes;
    if (!cut) {
        bytes.resize(static_cast<std::size_t>(size));
        if (!read_at(fd, bytes.data(), bytes.size(), 0)) return std::nullopt;
        return bytes;
    }
    char head[256];
    const ssize_t got = ::pread(fd, head, sizeof(head), 0);
    if (got < 0) return std::nullopt;
    const std::string_view first(head, static_cast<std::size_t>(got));
    bytes = first.substr(0, first.find('\n'));
    bytes += '\n';
    const std::size_t start = bytes.size();
    bytes.resize(start + static_cast<std::size_t>(limit));
    if (!read_at(fd, bytes.data() + start, static_cast<std::size_t>(limit), size - limit))
        return std::nullopt;
    return bytes;
}

std::size_t count_line_breaks(int fd, off_t from, off_t to) {
    std::size_t count = 0;
    char buffer[65536];
    while (from < to) {
        const auto want = static_cast<std::size_t>(std::min<off_t>(to - from, sizeof(buffer)));
        const ssize_t n = ::pread(fd, buffer, want, from);
        if (n <= 0) break;
        count += static_cast<std::size_t>(std::count(buffer, buffer + n, '\n'));
        from += n;
    }
    return count;
}

// The lines of `entries`, counted, so that lines can be taken away or told apart as a bag.
std::map<std::string, std::size_t> line_bag(const auto& entries) {
    std::map<std::string, std::size_t> bag;
    for (const TapeEntry& entry : entries) ++bag[tape_file_line(entry)];
    return bag;
}

// The entries of `from` that `taken` does not hold, each line taken away once.
std::deque<TapeEntry> without(const std::vector<TapeEntry>& from,
                              std::map<std::string, std::size_t> taken) {
    std::deque<TapeEntry> kept;
    for (const TapeEntry& entry : from) {
        const auto found = taken.find(tape_file_line(entry));
        if (found != taken.end() && found->second > 0) {
            --found->second;
            continue;
        }
        kept.push_back(entry);
    }
    return kept;
}

std::optional<TapeFileContents> read_contents(int fd, off_t size) {
    bool cut = false;
    const auto bytes = read_file(fd, size, cut);
    if (!bytes) return std::nullopt;
    return read_tape_file(*bytes, cut);
}

QString free_aside_name(const QString& path) {
    const QString first = path + QStringLiteral(".bad");
    if (!QFileInfo::exists(first) && !QFileInfo(first).isSymLink()) return first;
    for (int n = 1;; ++n) {
        const QString next = first + QLatin1Char('.') + QString::number(n);
        if (!QFileInfo::exists(next) && !QFileInfo(next).isSymLink()) return next;
    }
}

// A name tape.txt.bad... that already is this very file: a run that set it aside was stopped
// before the sound copy took its place.
QString aside_name_of(const QString& path, const struct stat& file) {
    const QFileInfo tape(path);
    const QStringList names = QDir(tape.path())
                                  .entryList({tape.fileName() + QStringLiteral(".bad*")},
                                             QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QString full = QDir(tape.path()).filePath(name);
        struct stat info {};
        if (::lstat(QFile::encodeName(full).constData(), &info) == 0 && same_file(info, file))
            return full;
    }
    return {};
}

std::atomic<unsigned> cleared_serial{0};

}  // namespace

TapeStore::TapeStore(QString folder) : folder_(std::move(folder)) {}

TapeStore::~TapeStore() {
    // Closing the calculator ends the chance to take the clear back.
    forget_cleared();
}

QString TapeStore::folder() const {
    if (folder_.isEmpty())
        folder_ = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder_;
}

QString TapeStore::file_path() const {
    return QDir(folder()).filePath(QStringLiteral("tape.txt"));
}

void TapeStore::know(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return;
    known_device_ = info.st_dev;
    known_inode_ = info.st_ino;
    known_size_ = info.st_size;
}

void TapeStore::count_others(int fd, const struct stat& now) {
    const bool same = now.st_dev == known_device_ && now.st_ino == known_inode_;
    if (same && now.st_size == known_size_) return;
    if (same && now.st_size > known_size_) {
        lines_ += count_line_breaks(fd, known_size_, now.st_size);
        return;
    }
    // Written whole by someone else: every line is counted again, the header aside.
    const std::size_t breaks = count_line_breaks(fd, 0, now.st_size);
    lines_ = breaks > 0 ? breaks - 1 : 0;
}

void TapeStore::remove_leftovers() const {
    const QString path = file_path();
    const QString name = QFileInfo(path).fileName();
    const QDir dir(folder());
    // The temporary files of Qt's save file, which earlier versions wrote through.
    static const QRegularExpression earlier(
        QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(name)));
    const QStringList names =
        dir.entryList({name + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : names) {
        const QString full = dir.filePath(entry);
        const QByteArray bytes = QFile::encodeName(full);
        if (entry.startsWith(name + kTemporaryMark) || earlier.match(entry).hasMatch()) {
            // A temporary file exists only while its writer holds the tape's lock, which we hold.
            ::unlink(bytes.constData());
        } else if (entry.startsWith(name + kClearedMark)) {
            // Held while its clear can be taken back; a run that ended lets it go.
            const int fd =
                ::open(bytes.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
            if (fd < 0) continue;
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(bytes.constData());
            ::close(fd);
        } else if (entry.startsWith(name + QStringLiteral(".bad"))) {
            private_files::narrow(full);
        }
    }
}

TapeLoad TapeStore::load() {
    const QString path = file_path();
    const QByteArray name = QFile::encodeName(path);
    const QFileInfo info(path);
    TapeLoad loaded;
    if (info.isSymLink()) {
        loaded.state = TapeFileState::symlink;
        // What it points to is read when it is a plain file; it is never written through.
        if (info.isFile()) {
            const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
            struct stat target {};
            if (fd >= 0 && ::fstat(fd, &target) == 0 && S_ISREG(target.st_mode)) {
                if (auto contents = read_contents(fd, target.st_size))
                    loaded.contents = std::move(*contents);
            }
            if (fd >= 0) ::close(fd);
        }
        return loaded;
    }
    if (!info.exists()) {
        known_size_ = -1;
        lines_ = 0;
        return loaded;
    }
    // Only a plain file is opened: a pipe or a device there would block or never end.
    if (!info.isFile()) {
        loaded.state = TapeFileState::unreadable;
        return loaded;
    }
    const LockedFile file(name, false);
    std::optional<TapeFileContents> contents;
    if (file.fd() >= 0) contents = read_contents(file.fd(), file.info().st_size);
    if (!contents) {
        loaded.state = TapeFileState::unreadable;
        return loaded;
    }
    loaded.contents = std::move(*contents);
    if (file.writable()) {
        remove_leftovers();
        private_files::narrow(file.fd());
    }
    know(file.fd());
    lines_ = loaded.contents.lines;
    if (loaded.contents.newer()) {
        loaded.state = TapeFileState::newer;
    } else if (loaded.contents.damaged) {
        loaded.state = TapeFileState::damaged;
        const std::deque<TapeEntry> sound(loaded.contents.entries.begin(),
                                          loaded.contents.entries.end());
        if (file.writable() &&
            replace_locked(file.fd(), write_tape_file(sound), true, &loaded.aside)) {
            lines_ = sound.size();
        }
    } else {
        loaded.state = TapeFileState::sound;
    }
    return loaded;
}

bool TapeStore::replace_locked(int fd, const std::string& bytes, bool keep_aside, QString* aside) {
    const QString path = file_path();
    const QByteArray name = QFile::encodeName(path);
    QString temporary;
    const int out = private_files::make_temporary(path, temporary);
    if (out < 0) return false;
    const QByteArray temporary_name = QFile::encodeName(temporary);
    bool written = write_all(out, bytes) && ::fsync(out) == 0;
    if (!written) {
        ::close(out);
        ::unlink(temporary_name.constData());
        return false;
    }
    QString kept;
    if (keep_aside) {
        // The damaged file stays whole under another name: a second link, which needs no room.
        struct stat file {};
        ::fstat(fd, &file);
        kept = aside_name_of(path, file);
        if (kept.isEmpty()) {
            kept = free_aside_name(path);
            if (::link(name.constData(), QFile::encodeName(kept).constData()) != 0) {
                ::close(out);
                ::unlink(temporary_name.constData());
                return false;
            }
        }
    }
    if (::rename(temporary_name.constData(), name.constData()) != 0) {
        ::close(out);
        ::unlink(temporary_name.constData());
        return false;
    }
    know(out);
    ::close(out);
    if (aside != nullptr) *aside = QFileInfo(kept).fileName();
    return true;
}

bool TapeStore::append(const std::deque<TapeEntry>& entries, std::size_t from) {
    if (from >= entries.size()) return true;
    if (!private_files::make_folder(folder())) return false;
    const QByteArray name = QFile::encodeName(file_path());
    const LockedFile file(name, true);
    if (file.fd() < 0) return false;
    const int fd = file.fd();
    private_files::narrow(fd);
    const off_t start = file.info().st_size;
    count_others(fd, file.info());
    std::string bytes;
    if (start == 0) {
        bytes = std::string(kTapeFileHeader) + '\n';
    } else {
        // Whatever wrote last, a line of ours starts a line of its own: nothing is cut.
        char last = '\n';
        if (!read_at(fd, &last, 1, start - 1)) return false;
        if (last != '\n') bytes.push_back('\n');
    }
    for (std::size_t i = from; i < entries.size(); ++i) bytes += tape_file_line(entries[i]);
    if (!write_all(fd, bytes)) {
        // Only what this step wrote goes: the file is as it was.
        if (::ftruncate(fd, start) == 0 && start == 0) ::unlink(name.constData());
        know(fd);
        return false;
    }
    know(fd);
    lines_ += entries.size() - from;
    return true;
}

bool TapeStore::trim() {
    const LockedFile file(QFile::encodeName(file_path()), false);
    if (file.fd() < 0 || !file.writable()) return false;
    const auto contents = read_contents(file.fd(), file.info().st_size);
    if (!contents || contents->newer()) return false;
    // read_tape_file keeps the newest kTapeLimit; a line it could not read is kept aside.
    const std::deque<TapeEntry> kept(contents->entries.begin(), contents->entries.end());
    if (!replace_locked(file.fd(), write_tape_file(kept), contents->damaged, nullptr)) {
        count_others(file.fd(), file.info());
        know(file.fd());
        return false;
    }
    lines_ = kept.size();
    return true;
}

bool TapeStore::clear(const std::deque<TapeEntry>& shown) {
    forget_cleared();
    const QString path = file_path();
    const QByteArray name = QFile::encodeName(path);
    if (!QFileInfo::exists(path)) return true;
    LockedFile file(name, false);
    if (file.fd() < 0 || !file.writable()) return false;
    const auto contents = read_contents(file.fd(), file.info().st_size);
    if (!contents || contents->newer()) return false;
    const std::deque<TapeEntry> kept = without(contents->entries, line_bag(shown));
    const std::string bytes = write_tape_file(kept);

    QString temporary;
    const int out = private_files::make_temporary(path, temporary);
    if (out < 0) return false;
    const QByteArray temporary_name = QFile::encodeName(temporary);
    if (!write_all(out, bytes) || ::fsync(out) != 0) {
        ::close(out);
        ::unlink(temporary_name.constData());
        return false;
    }
    // The old file stays under a second name, still locked by us, so that 撤销 is a rename
    // back and needs no room on the disk.
    const QString old = path + kClearedMark + QString::number(::getpid()) + QLatin1Char('-') +
                        QString::number(cleared_serial++);
    const QByteArray old_name = QFile::encodeName(old);
    bool moved = ::link(name.constData(), old_name.constData()) == 0;
    const bool held = moved;
    if (!moved && (errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV || errno == EMLINK)) {
        // No second name on this file system: the clear is made, and its undo writes back.
        moved = ::rename(temporary_name.constData(), name.constData()) == 0;
    } else if (moved) {
        if (::rename(temporary_name.constData(), name.constData()) != 0) {
            ::unlink(old_name.constData());
            moved = false;
        }
    }
    if (!moved) {
        ::close(out);
        ::unlink(temporary_name.constData());
        return false;
    }
    know(out);
    ::close(out);
    lines_ = kept.size();
    if (held) {
        cleared_fd_ = file.release();
        cleared_path_ = old;
    }
    return true;
}

bool TapeStore::rewrite_before(const std::deque<TapeEntry>& earlier) {
    const QString path = file_path();
    if (!private_files::make_folder(folder())) return false;
    const LockedFile file(QFile::encodeName(path), true);
    if (file.fd() < 0 || !file.writable()) return false;
    const auto now = read_contents(file.fd(), file.info().st_size);
    if (!now || now->newer()) return false;
    std::deque<TapeEntry> all = earlier;
    for (TapeEntry& entry : without(now->entries, line_bag(earlier))) all.push_back(entry);
    while (all.size() > kTapeLimit) all.pop_front();
    if (!replace_locked(file.fd(), write_tape_file(all), now->damaged, nullptr)) return false;
    lines_ = all.size();
    return true;
}

bool TapeStore::undo_clear(const std::deque<TapeEntry>& cleared) {
    if (cleared_fd_ < 0) return rewrite_before(cleared);
    const QString path = file_path();
    const QByteArray name = QFile::encodeName(path);
    struct stat old {};
    if (::fstat(cleared_fd_, &old) != 0) return false;
    const auto before = read_contents(cleared_fd_, old.st_size);
    if (!before) return false;
    std::deque<TapeEntry> since;
    std::optional<LockedFile> file;
    if (QFileInfo::exists(path)) {
        file.emplace(name, false);
        if (file->fd() < 0) return false;
        const auto now = read_contents(file->fd(), file->info().st_size);
        if (!now) return false;
        since = without(now->entries, line_bag(before->entries));
    }
    if (!since.empty()) {
        // Lines others added after the clear follow the old ones.
        char last = '\n';
        if (old.st_size > 0) read_at(cleared_fd_, &last, 1, old.st_size - 1);
        std::string bytes = last == '\n' ? std::string() : std::string("\n");
        for (const TapeEntry& entry : since) bytes += tape_file_line(entry);
        if (!write_all(cleared_fd_, bytes)) {
            (void)::ftruncate(cleared_fd_, old.st_size);
            return false;
        }
    }
    if (::rename(QFile::encodeName(cleared_path_).constData(), name.constData()) != 0) {
        if (!since.empty()) (void)::ftruncate(cleared_fd_, old.st_size);
        return false;
    }
    know(cleared_fd_);
    lines_ = before->lines + since.size();
    ::close(std::exchange(cleared_fd_, -1));
    cleared_path_.clear();
    return true;
}

void TapeStore::forget_cleared() {
    if (cleared_fd_ < 0) return;
    ::unlink(QFile::encodeName(cleared_path_).constData());
    ::close(std::exchange(cleared_fd_, -1));
    cleared_path_.clear();
}

}  // namespace abacor
