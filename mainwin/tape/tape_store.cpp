#include "mainwin/tape/tape_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <utility>

namespace abacor {
namespace {

// A writer that holds the lock longer than this is stuck; the step fails and is tried again.
constexpr int kLockWaitMs = 2000;

const QString kClearedMark = QStringLiteral(".cleared-");

// The bytes of an open file of `size` bytes: the whole of it, or its first line and its last
// kTapeFileLimit bytes. Null when it cannot be read.
std::optional<std::string> read_file(const files::File& file, std::int64_t size, bool& cut) {
    const auto limit = static_cast<std::int64_t>(kTapeFileLimit);
    if (size < 0) return std::nullopt;
    cut = size > limit;
    std::string bytes;
    if (!cut) {
        bytes.resize(static_cast<std::size_t>(size));
        if (!file.read_at(bytes.data(), bytes.size(), 0)) return std::nullopt;
        return bytes;
    }
    char head[256];
    const std::int64_t got = file.read_some(head, sizeof(head), 0);
    if (got < 0) return std::nullopt;
    const std::string_view first(head, static_cast<std::size_t>(got));
    bytes = first.substr(0, first.find('\n'));
    bytes += '\n';
    const std::size_t start = bytes.size();
    bytes.resize(start + static_cast<std::size_t>(limit));
    if (!file.read_at(bytes.data() + start, static_cast<std::size_t>(limit), size - limit))
        return std::nullopt;
    return bytes;
}

// The version the file's header names; 0 for no header.
int file_version(const files::File& file) {
    char head[256];
    const std::int64_t got = file.read_some(head, sizeof(head), 0);
    if (got <= 0) return 0;
    const std::string_view first(head, static_cast<std::size_t>(got));
    return read_tape_file(first.substr(0, first.find('\n'))).version;
}

// The version a file must say before these entries.
int version_needed(const std::deque<TapeEntry>& entries, std::size_t from) {
    int needed = 1;
    for (std::size_t i = from; i < entries.size(); ++i)
        needed = std::max(needed, tape_version_needed(entries[i]));
    return needed;
}

std::size_t count_line_breaks(const files::File& file, std::int64_t from, std::int64_t to) {
    std::size_t count = 0;
    char buffer[65536];
    while (from < to) {
        const auto want =
            static_cast<std::size_t>(std::min<std::int64_t>(to - from, sizeof(buffer)));
        const std::int64_t n = file.read_some(buffer, want, from);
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

std::optional<TapeFileContents> read_contents(const files::File& file) {
    bool cut = false;
    const auto bytes = read_file(file, file.size(), cut);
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
QString aside_name_of(const QString& path, const files::Identity& file) {
    const QFileInfo tape(path);
    const QStringList names = QDir(tape.path())
                                  .entryList({tape.fileName() + QStringLiteral(".bad*")},
                                             QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QString full = QDir(tape.path()).filePath(name);
        if (files::identity_of(full) == file) return full;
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

void TapeStore::know(const files::File& file) {
    known_ = file.identity();
    known_size_ = file.size();
}

void TapeStore::count_others(const files::File& file) {
    const std::int64_t size = file.size();
    const bool same = file.identity() == known_;
    if (same && size == known_size_) return;
    if (same && size > known_size_) {
        lines_ += count_line_breaks(file, known_size_, size);
        return;
    }
    // Written whole by someone else: every line is counted again, the header aside.
    const std::size_t breaks = count_line_breaks(file, 0, size);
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
        if (entry.startsWith(name + QLatin1String(files::kTemporaryMark)) ||
            earlier.match(entry).hasMatch()) {
            // A temporary file exists only while its writer holds the tape's lock, which we hold.
            files::remove(full);
        } else if (entry.startsWith(name + kClearedMark)) {
            // Held while its clear can be taken back; a run that ended lets it go.
            if (files::nobody_holds(full)) files::remove(full);
        } else if (entry.startsWith(name + QStringLiteral(".bad"))) {
            files::narrow(full);
        }
    }
}

TapeLoad TapeStore::load() {
    const QString path = file_path();
    const QFileInfo info(path);
    TapeLoad loaded;
    if (info.isSymLink()) {
        loaded.state = TapeFileState::symlink;
        // What it points to is read when it is a plain file; it is never written through.
        if (const files::File target = files::open_plain(path); target.is_open()) {
            if (auto contents = read_contents(target)) loaded.contents = std::move(*contents);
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
    files::File file = files::open_locked(path, false, kLockWaitMs);
    std::optional<TapeFileContents> contents;
    if (file.is_open()) contents = read_contents(file);
    if (!contents) {
        loaded.state = TapeFileState::unreadable;
        return loaded;
    }
    loaded.contents = std::move(*contents);
    if (file.writable()) {
        remove_leftovers();
        file.narrow();
    }
    know(file);
    lines_ = loaded.contents.lines;
    if (loaded.contents.newer()) {
        loaded.state = TapeFileState::newer;
    } else if (loaded.contents.damaged) {
        loaded.state = TapeFileState::damaged;
        const std::deque<TapeEntry> sound(loaded.contents.entries.begin(),
                                          loaded.contents.entries.end());
        if (file.writable() && replace_locked(file, write_tape_file(sound), true, &loaded.aside)) {
            lines_ = sound.size();
        }
    } else {
        loaded.state = TapeFileState::sound;
    }
    return loaded;
}

bool TapeStore::replace_locked(const files::File& file, const std::string& bytes, bool keep_aside,
                               QString* aside) {
    const QString path = file_path();
    QString temporary;
    files::File out = files::make_temporary(path, temporary);
    if (!out.is_open()) return false;
    if (!out.write(bytes) || !out.sync()) {
        files::remove(temporary);
        return false;
    }
    QString kept;
    if (keep_aside) {
        // The damaged file stays whole under another name: a second link, which needs no room.
        kept = aside_name_of(path, file.identity());
        if (kept.isEmpty()) {
            kept = free_aside_name(path);
            if (!files::link(path, kept)) {
                files::remove(temporary);
                return false;
            }
        }
    }
    if (!files::rename(temporary, path)) {
        files::remove(temporary);
        return false;
    }
    know(out);
    if (aside != nullptr) *aside = QFileInfo(kept).fileName();
    return true;
}

bool TapeStore::append(const std::deque<TapeEntry>& entries, std::size_t from) {
    if (from >= entries.size()) return true;
    if (!files::make_private_folder(folder())) return false;
    const QString path = file_path();
    files::File file = files::open_locked(path, true, kLockWaitMs);
    if (!file.is_open()) return false;
    file.narrow();
    const std::int64_t start = file.size();
    if (start < 0) return false;
    count_others(file);
    std::string bytes;
    if (start == 0) {
        bytes = std::string(kTapeFileHeader) + '\n';
    } else if (file_version(file) < version_needed(entries, from)) {
        // An older reader would take lines it does not know (the tax keys' marks, a result's
        // value used) in a file headed with its own version for damage and set the file
        // aside: the file says the version that has them before the first of them.
        return append_rewritten(file, entries, from);
    } else {
        // Whatever wrote last, a line of ours starts a line of its own: nothing is cut.
        char last = '\n';
        if (!file.read_at(&last, 1, start - 1)) return false;
        if (last != '\n') bytes.push_back('\n');
    }
    for (std::size_t i = from; i < entries.size(); ++i) bytes += tape_file_line(entries[i]);
    if (!file.write(bytes)) {
        // Only what this step wrote goes: the file is as it was.
        if (file.truncate(start) && start == 0) files::remove(path);
        know(file);
        return false;
    }
    know(file);
    lines_ += entries.size() - from;
    return true;
}

bool TapeStore::append_rewritten(const files::File& file, const std::deque<TapeEntry>& entries,
                                 std::size_t from) {
    const auto contents = read_contents(file);
    if (!contents || contents->newer()) return false;
    std::deque<TapeEntry> all(contents->entries.begin(), contents->entries.end());
    all.insert(all.end(), entries.begin() + static_cast<std::ptrdiff_t>(from), entries.end());
    if (!replace_locked(file, write_tape_file(all), contents->damaged, nullptr)) {
        know(file);
        return false;
    }
    lines_ = all.size();
    return true;
}

bool TapeStore::trim() {
    const files::File file = files::open_locked(file_path(), false, kLockWaitMs);
    if (!file.is_open() || !file.writable()) return false;
    const auto contents = read_contents(file);
    if (!contents || contents->newer()) return false;
    // read_tape_file keeps the newest kTapeLimit; a line it could not read is kept aside.
    const std::deque<TapeEntry> kept(contents->entries.begin(), contents->entries.end());
    if (!replace_locked(file, write_tape_file(kept), contents->damaged, nullptr)) {
        count_others(file);
        know(file);
        return false;
    }
    lines_ = kept.size();
    return true;
}

bool TapeStore::clear(const std::deque<TapeEntry>& shown) {
    forget_cleared();
    const QString path = file_path();
    if (!QFileInfo::exists(path)) return true;
    files::File file = files::open_locked(path, false, kLockWaitMs);
    if (!file.is_open() || !file.writable()) return false;
    const auto contents = read_contents(file);
    if (!contents || contents->newer()) return false;
    const std::deque<TapeEntry> kept = without(contents->entries, line_bag(shown));

    QString temporary;
    files::File out = files::make_temporary(path, temporary);
    if (!out.is_open()) return false;
    if (!out.write(write_tape_file(kept)) || !out.sync()) {
        files::remove(temporary);
        return false;
    }
    // The old file stays under a second name, still locked by us, so that 撤销 is a rename
    // back and needs no room on the disk.
    const QString old = path + kClearedMark + QString::number(files::process_id()) +
                        QLatin1Char('-') + QString::number(cleared_serial++);
    bool unsupported = false;
    const bool held = files::link(path, old, &unsupported);
    // No second name on this file system: the clear is made, and its undo writes back.
    if (!held && !unsupported) {
        files::remove(temporary);
        return false;
    }
    if (!files::rename(temporary, path)) {
        if (held) files::remove(old);
        files::remove(temporary);
        return false;
    }
    know(out);
    lines_ = kept.size();
    if (held) {
        cleared_ = std::move(file);
        cleared_path_ = old;
    }
    return true;
}

bool TapeStore::rewrite_before(const std::deque<TapeEntry>& earlier) {
    if (!files::make_private_folder(folder())) return false;
    const files::File file = files::open_locked(file_path(), true, kLockWaitMs);
    if (!file.is_open() || !file.writable()) return false;
    const auto now = read_contents(file);
    if (!now || now->newer()) return false;
    std::deque<TapeEntry> all = earlier;
    for (TapeEntry& entry : without(now->entries, line_bag(earlier))) all.push_back(entry);
    while (all.size() > kTapeLimit) all.pop_front();
    if (!replace_locked(file, write_tape_file(all), now->damaged, nullptr)) return false;
    lines_ = all.size();
    return true;
}

bool TapeStore::undo_clear(const std::deque<TapeEntry>& cleared) {
    if (!cleared_.is_open()) return rewrite_before(cleared);
    const QString path = file_path();
    const std::int64_t old_size = cleared_.size();
    const auto before = read_contents(cleared_);
    if (!before || old_size < 0) return false;
    std::deque<TapeEntry> since;
    files::File file;
    if (QFileInfo::exists(path)) {
        file = files::open_locked(path, false, kLockWaitMs);
        if (!file.is_open()) return false;
        const auto now = read_contents(file);
        if (!now) return false;
        since = without(now->entries, line_bag(before->entries));
    }
    if (!since.empty()) {
        // Lines others added after the clear follow the old ones.
        char last = '\n';
        if (old_size > 0) cleared_.read_at(&last, 1, old_size - 1);
        std::string bytes = last == '\n' ? std::string() : std::string("\n");
        for (const TapeEntry& entry : since) bytes += tape_file_line(entry);
        if (!cleared_.write(bytes)) {
            cleared_.truncate(old_size);
            return false;
        }
    }
    if (!files::rename(cleared_path_, path)) {
        if (!since.empty()) cleared_.truncate(old_size);
        return false;
    }
    know(cleared_);
    lines_ = before->lines + since.size();
    cleared_ = files::File();
    cleared_path_.clear();
    return true;
}

void TapeStore::forget_cleared() {
    if (!cleared_.is_open()) return;
    files::remove(cleared_path_);
    cleared_ = files::File();
    cleared_path_.clear();
}

}  // namespace abacor
