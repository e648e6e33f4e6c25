// The tape's file: tape.txt in the user's data folder, read once after the window's first paint.
// Each entry is appended as it is made, so that nothing shown is lost to a crash; the file is
// written whole only to trim it, through a temporary file that takes its place only once every
// byte is written. A write that fails leaves the file as it was.
#pragma once

#include <QString>
#include <deque>

#include "engine/tape.h"

namespace abacor {

// What the file was found to be when it was read.
enum class TapeFileState {
    none,        // no file yet
    sound,       // read whole
    damaged,     // read as far as it made sense, then put aside
    newer,       // a later program's: read as far as understood, never written
    symlink,     // a link: not followed for writing
    unreadable,  // not a plain file, or it could not be opened: left alone
};

struct TapeLoad {
    TapeFileContents contents;
    TapeFileState state = TapeFileState::none;
    QString aside;  // where a damaged file was put, its file name
};

class TapeStore {
  public:
    // `folder` empty: QStandardPaths::AppDataLocation, looked up on first use.
    explicit TapeStore(QString folder = {});

    QString file_path() const;
    // The earlier run's entries. Never fails: an unreadable file gives none. A damaged file is
    // renamed to the first free name of tape.txt.bad, tape.txt.bad.1, ...
    TapeLoad load();
    // Appends the lines of `entries`; a file not there yet starts with its header. False when
    // a byte could not be written, and the file as it was before.
    bool append(const std::deque<TapeEntry>& entries, std::size_t from);
    // The file written whole, replacing the old one only when all of it was written.
    bool rewrite(const std::deque<TapeEntry>& entries);
    // Entry lines in the file as this store last knew it.
    std::size_t lines() const noexcept { return lines_; }

  private:
    QString folder() const;
    mutable QString folder_;
    qint64 good_size_ = -1;  // the file's size after its last good write; -1 not known
    std::size_t lines_ = 0;
};

}  // namespace abacor
