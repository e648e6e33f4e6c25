// The tape's file: tape.txt in the user's data folder, read once after the window's first paint,
// written whole and atomically. A damaged file is read as far as it makes sense and kept aside
// as tape.txt.bad; a folder that cannot be written leaves the tape in memory.
#pragma once

#include <QString>
#include <deque>

#include "engine/tape.h"

namespace abacor {

class TapeStore {
  public:
    // `folder` empty: QStandardPaths::AppDataLocation, looked up on first use.
    explicit TapeStore(QString folder = {});

    QString file_path() const;
    // The earlier run's entries. Never fails: an unreadable file gives none.
    TapeFileContents load();
    // Writes the whole tape; false when the folder or file cannot be written.
    bool save(const std::deque<TapeEntry>& entries);

  private:
    QString folder() const;
    mutable QString folder_;
};

}  // namespace abacor
