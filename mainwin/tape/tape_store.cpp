#include "mainwin/tape/tape_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace abacor {
namespace {

QString free_aside_name(const QString& path) {
    const QString first = path + QStringLiteral(".bad");
    if (!QFileInfo::exists(first) && !QFileInfo(first).isSymLink()) return first;
    for (int n = 1;; ++n) {
        const QString next = first + QLatin1Char('.') + QString::number(n);
        if (!QFileInfo::exists(next) && !QFileInfo(next).isSymLink()) return next;
    }
}

// The bytes of a plain file at `path`: the whole of it, or its first line and its last
// kTapeFileLimit bytes. Null when it cannot be opened.
std::optional<QByteArray> read_file(const QString& path, bool& cut) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const qint64 size = file.size();
    const auto limit = static_cast<qint64>(kTapeFileLimit);
    cut = size > limit;
    if (!cut) return file.read(limit);
    QByteArray bytes = file.readLine(256);
    if (!bytes.endsWith('\n')) bytes += '\n';
    file.seek(size - limit);
    bytes += file.read(limit);
    return bytes;
}

bool write_all(QFileDevice& file, const std::string& bytes) {
    return file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
           static_cast<qint64>(bytes.size());
}

}  // namespace

TapeStore::TapeStore(QString folder) : folder_(std::move(folder)) {}

QString TapeStore::folder() const {
    if (folder_.isEmpty())
        folder_ = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder_;
}

QString TapeStore::file_path() const {
    return QDir(folder()).filePath(QStringLiteral("tape.txt"));
}

TapeLoad TapeStore::load() {
    const QString path = file_path();
    const QFileInfo info(path);
    TapeLoad loaded;
    if (info.isSymLink()) {
        loaded.state = TapeFileState::symlink;
        // What it points to is read when it is a plain file; it is never written through.
        bool cut = false;
        if (info.isFile()) {
            if (const auto bytes = read_file(path, cut))
                loaded.contents = read_tape_file(
                    std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())),
                    cut);
        }
        return loaded;
    }
    if (!info.exists()) {
        good_size_ = -1;
        return loaded;
    }
    // Only a plain file is opened: a pipe or a device there would block or never end.
    bool cut = false;
    const auto bytes = info.isFile() ? read_file(path, cut) : std::nullopt;
    if (!bytes) {
        loaded.state = TapeFileState::unreadable;
        return loaded;
    }
    loaded.contents = read_tape_file(
        std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())), cut);
    if (loaded.contents.newer()) {
        loaded.state = TapeFileState::newer;
    } else if (loaded.contents.damaged) {
        // Kept for whoever wants to look at it, beside what earlier runs put aside; a sound
        // file is written in its place.
        const QString aside = free_aside_name(path);
        if (QFile::rename(path, aside)) {
            loaded.state = TapeFileState::damaged;
            loaded.aside = QFileInfo(aside).fileName();
            good_size_ = -1;
            lines_ = 0;
        } else {
            loaded.state = TapeFileState::unreadable;
        }
    } else {
        loaded.state = TapeFileState::sound;
        good_size_ = info.size();
        lines_ = loaded.contents.lines;
        if (!bytes->endsWith('\n')) good_size_ = -1;  // the next write starts a fresh line
    }
    return loaded;
}

bool TapeStore::append(const std::deque<TapeEntry>& entries, std::size_t from) {
    if (!QDir().mkpath(folder())) return false;
    const QString path = file_path();
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isFile())) return false;
    const bool existed = info.exists();
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) return false;
    qint64 start = file.size();
    std::string bytes;
    if (start == 0) {
        bytes = std::string(kTapeFileHeader) + '\n';
    } else if (good_size_ >= 0 && start > good_size_) {
        // The part of a line an earlier write left when the disk filled.
        if (!file.resize(good_size_)) return false;
        start = good_size_;
    } else if (good_size_ != start) {
        // Changed behind our back, or never written by us: a line of our own starts afresh.
        file.seek(start - 1);
        char last = '\n';
        if (!file.getChar(&last) || last != '\n') bytes.push_back('\n');
    }
    for (std::size_t i = from; i < entries.size(); ++i) bytes += tape_file_line(entries[i]);
    file.seek(start);
    if (!write_all(file, bytes) || !file.flush()) {
        // Whatever part of it did get written goes again: the file is as it was.
        if (!existed) {
            file.close();
            QFile::remove(path);
        } else {
            file.resize(start);
        }
        return false;
    }
    good_size_ = start + static_cast<qint64>(bytes.size());
    lines_ += entries.size() - from;
    return true;
}

bool TapeStore::rewrite(const std::deque<TapeEntry>& entries) {
    if (!QDir().mkpath(folder())) return false;
    const QString path = file_path();
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isFile())) return false;
    const std::string bytes = write_tape_file(entries);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (!write_all(file, bytes) || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    // The temporary file replaces the tape only now, and only if it was written whole.
    if (!file.commit()) return false;
    good_size_ = static_cast<qint64>(bytes.size());
    lines_ = entries.size();
    return true;
}

}  // namespace abacor
