// The keeping of the paper tape: the calculator's tape, its file and the note the tab shows
// about it. The window owns one, tells it when the calculator may have changed the tape and
// when the window first painted, and hands it the tab once the tab exists.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <cstdint>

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

    // After anything the calculator did: redraws the tab and writes what a completed
    // calculation added.
    void changed();
    // The file is read once the event loop is free again (called from the first paint).
    void schedule_load();
    // Reads the earlier run's tape now, if that was not done yet.
    void load();
    bool loaded() const noexcept { return loaded_; }
    // Writes the tape file now when the tape changed since it was last written.
    void save();
    // 清空: the tape goes, on screen and in the file.
    void clear();
    // The tab shows the tape, its note, and its buttons act through the keeper.
    void attach_panel(TapePanel* panel);
    const QString& note() const noexcept { return note_; }
    const TapeStore& store() const noexcept { return store_; }

  private:
    void set_note(const QString& note);

    Calculator& calc_;
    TapeStore store_;
    QPointer<TapePanel> panel_;
    QTimer save_timer_;
    QString note_;
    std::uint64_t seen_revision_ = 0;
    std::uint64_t saved_revision_ = 0;
    bool load_scheduled_ = false;
    bool loaded_ = false;
};

}  // namespace abacor
