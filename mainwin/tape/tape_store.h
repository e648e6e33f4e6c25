// The tape's file: tape.txt in the user's data folder, read once after the window's first paint.
// Each entry is appended as it is made, so that nothing shown is lost to a crash. Any number of
// calculators (two displays, two sessions) and other programs may append to one file: every
// step holds a lock on the file, never cuts a byte it did not write, and a step that writes the
// file whole (a trim, 清空, its undo, a damaged file) reads it again under the lock and keeps
// what others added. A whole write goes through a temporary file that takes the file's place
// only once every byte is on the disk. The folder and every file in it are the user's alone.
#pragma once

#include <QString>
#include <deque>

#include "engine/tape.h"
#include "mainwin/platform/files.h"

namespace abacor {

// What the file was found to be when it was read.
enum class TapeFileState {
    none,        // no file yet
    sound,       // read whole
    damaged,     // read as far as it made sense; put aside when `aside` is set
    newer,       // a later program's: read as far as understood, never written
    symlink,     // a link: not followed for writing
    unreadable,  // not a plain file, or it could not be opened: left alone
};

struct TapeLoad {
    TapeFileContents contents;
    TapeFileState state = TapeFileState::none;
    // Where a damaged file was put, its file name; empty when no sound copy could be written in
    // its place (it is then kept, and written on).
    QString aside;
};

class TapeStore {
  public:
    // `folder` empty: QStandardPaths::AppDataLocation, looked up on first use.
    explicit TapeStore(QString folder = {});
    ~TapeStore();
    TapeStore(const TapeStore&) = delete;
    TapeStore& operator=(const TapeStore&) = delete;

    QString file_path() const;
    // The earlier runs' entries. Never fails: an unreadable file gives none. A damaged file is
    // linked to the first free name of tape.txt.bad, tape.txt.bad.1, ... once a sound copy is
    // ready to take its place. Temporary files an interrupted write left behind are removed.
    TapeLoad load();
    // Appends the lines of `entries` from `from` on, after a line break if the file does not
    // end in one; a file not there yet starts with its header. False when a byte could not be
    // written, and the file then as it was.
    bool append(const std::deque<TapeEntry>& entries, std::size_t from);
    // Cuts the file to its newest kTapeLimit entries. False, and the file as it was, when the
    // copy cannot be written (no room, a folder that cannot be written).
    bool trim();
    // 清空: the lines of `shown` leave the file, lines others added stay. The file as it was is
    // kept beside it, held by this run, until undo_clear() or forget_cleared().
    bool clear(const std::deque<TapeEntry>& shown);
    bool holds_cleared() const noexcept { return cleared_.is_open(); }
    // The file as it was before the clear, with the lines others added since: a rename back,
    // which works on a full disk too when nobody added any. Where the old file could not be
    // kept (a file system without links), `cleared` is written back before the file's lines.
    bool undo_clear(const std::deque<TapeEntry>& cleared);
    // The clear stands: the old file goes.
    void forget_cleared();
    // Entry lines in the file as this store last saw it.
    std::size_t lines() const noexcept { return lines_; }

  private:
    QString folder() const;
    void count_others(const files::File& file);
    bool replace_locked(const files::File& file, const std::string& bytes, bool keep_aside,
                        QString* aside);
    void remove_leftovers() const;
    // The append of lines that an earlier version does not know to a file of that version: the
    // file written again whole, as this version, with them.
    bool append_rewritten(const files::File& file, const std::deque<TapeEntry>& entries,
                          std::size_t from);
    bool rewrite_before(const std::deque<TapeEntry>& earlier);
    void know(const files::File& file);

    mutable QString folder_;
    // The file as this store last left it: which file and how long; lines past that were
    // written by others.
    files::Identity known_;
    std::int64_t known_size_ = -1;
    std::size_t lines_ = 0;
    files::File cleared_;  // the file before a clear, locked while it may be taken back
    QString cleared_path_;
};

}  // namespace abacor
