#include "mainwin/tape/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace abacor::private_files {
namespace {

constexpr mode_t kOthers = 077;

bool make_one(const QByteArray& path) {
    if (::mkdir(path.constData(), kFolderMode) == 0) return true;
    if (errno != EEXIST) return false;
    struct stat info {};
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool make_folder(const QString& folder) {
    if (folder.isEmpty()) return false;
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    const QByteArray target = QFile::encodeName(clean);
    struct stat info {};
    if (::stat(target.constData(), &info) != 0) {
        // Only the folders made here are made private: a parent that exists is someone else's.
        const QString parent = QFileInfo(clean).path();
        if (parent != clean && !QFileInfo(parent).isDir() && !make_folder(parent)) return false;
        if (!make_one(target)) return false;
        if (::stat(target.constData(), &info) != 0) return false;
    }
    if (!S_ISDIR(info.st_mode)) return false;
    if ((info.st_mode & kOthers) != 0 && info.st_uid == ::geteuid())
        ::chmod(target.constData(), info.st_mode & ~kOthers & 07777);
    return true;
}

void narrow(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & kOthers) != 0)
        ::fchmod(fd, info.st_mode & ~kOthers & 07777);
}

void narrow(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
        (info.st_mode & kOthers) != 0)
        ::chmod(name.constData(), info.st_mode & ~kOthers & 07777);
}

void ensure_file(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(),
                          O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, kFileMode);
    if (fd < 0) return;
    narrow(fd);
    ::close(fd);
}

int make_temporary(const QString& path, QString& name) {
    QByteArray pattern = QFile::encodeName(path) + ".tmp-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    ::fchmod(fd, kFileMode);  // mkostemp's mode, whatever the C library's age
    name = QFile::decodeName(pattern);
    return fd;
}

bool write_file(const QString& path, std::string_view bytes) {
    QString temporary;
    const int fd = make_temporary(path, temporary);
    if (fd < 0) return false;
    const QByteArray temporary_name = QFile::encodeName(temporary);
    bool written = true;
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            written = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    written = written && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written ||
        ::rename(temporary_name.constData(), QFile::encodeName(path).constData()) != 0) {
        ::unlink(temporary_name.constData());
        return false;
    }
    return true;
}

}  // namespace abacor::private_files
