// The keeping of the paper tape: the calculator's tape, its file and what the tab says about
// them. The window owns one, tells it when the calculator may have changed the tape and when
// the window first painted, and hands it the tab once the tab exists. Every entry goes to the
// file as it is made; what cannot be written stays in memory, is named in the tab and is
// written as soon as writing works again: a failing disk is tried again on a timer, not at
// every key.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <optional>

#include "engine/calculator.h"
#include "mainwin/tape/tape_store.h"

namespace abacor {

class TapePanel;

class TapeKeeper : public QObject {
    Q_OBJECT
  public:
    // `folder` empty: the platform's data folder.
    explicit TapeKeeper(Calculator& calc, QString folder = {}, QObject* parent = nullptr);
    ~TapeKeeper() override;

    // After anything the calculator did: redraws the tab and writes the new entries.
    void changed();
    // The file is read once the event loop is free again (called from the first paint).
    void schedule_load();
    // Reads the earlier run's tape now, if that was not done yet.
    void load();
    bool loaded() const noexcept { return loaded_; }
    // Writes whatever is not in the file yet, if the file may be written.
    void save();
    // 清空: the tape goes, on screen and in the file, and can be taken back until the next
    // entry or for a while.
    void clear();
    bool can_undo_clear() const noexcept { return cleared_.has_value(); }
    void undo_clear();
    // 另存为…: asks the desktop's file dialog where, then writes the tape (or the entries of
    // `day`, "2026-12-13") as plain text, or as CSV when the name ends in .csv.
    void save_as(const QString& day);
    // Writes a copy of `entries` to `path`; false, and no file changed, when it fails.
    static bool write_copy(const QString& path, const std::deque<TapeEntry>& entries, bool csv);
    // The tab shows the tape and its notes, and its buttons act through the keeper.
    void attach_panel(TapePanel* panel);

    // Entries at the end of the tape that are not in the file.
    std::size_t unsaved() const noexcept { return unsaved_; }
    // The file may not be written this run (a later program's, a link, unreadable).
    bool read_only() const noexcept { return read_only_; }
    // The last write failed: something is waiting to be written.
    bool failing() const noexcept { return failing_; }
    // The line the tray icon's tooltip adds while the file does not keep what it should; empty
    // when all is well.
    QString trouble() const;
    const QString& note() const noexcept { return note_; }
    // Tests: how soon a failed write is tried again, and how long a clear can be taken back.
    void set_retry_interval(int ms) { retry_timer_.setInterval(ms); }
    void set_undo_period(int ms) { undo_timer_.setInterval(ms); }

  signals:
    // Writing the file failed after it had worked (or at the first try), or the file turned out
    // to be one this run may not write, or too long to trim: say so once, outside the tab too.
    void cannotSave();
    // The file was damaged and set aside: worth a look at the tab.
    void fileNoticed();
    // Everything is in the file again.
    void savedAgain();

  private:
    void write_pending();
    bool write_steps();
    void trim_when_due();
    void count_new_entries();
    void update_note();
    void forget_cleared();

    Calculator& calc_;
    TapeStore store_;
    QPointer<TapePanel> panel_;
    QTimer retry_timer_;
    QTimer undo_timer_;
    QString file_note_;  // what the file was found to be
    QString note_;
    std::uint64_t seen_revision_ = 0;
    std::uint64_t counted_added_ = 0;
    std::uint64_t counted_dropped_ = 0;
    std::size_t unsaved_ = 0;
    // 清空 and 撤销 waiting for the disk, in the order they were made, before any entry.
    std::optional<std::deque<TapeEntry>> clear_due_;  // the entries that leave the file
    std::optional<std::deque<TapeEntry>> undo_due_;   // the entries that come back
    std::size_t cleared_unsaved_ = 0;                 // of the cleared entries, not in the file
    std::size_t next_trim_at_ = 0;                    // lines before a failed trim is tried again
    bool trim_failing_ = false;
    bool failing_ = false;
    bool read_only_ = false;
    bool dropping_said_ = false;
    std::optional<std::deque<TapeEntry>> cleared_;
    bool load_scheduled_ = false;
    bool loaded_ = false;
};

}  // namespace abacor
