#include "mainwin/tape/tape_keeper.h"

#include <QClipboard>
#include <QGuiApplication>

#include "mainwin/tape/tape_panel.h"

namespace abacor {
namespace {

constexpr int kSaveDelayMs = 100;  // a burst of equals is written once

const char* const kUnwritableNote = "计算记录无法保存到文件，只保留到程序退出。";
const char* const kDamagedNote =
    "计算记录文件有损坏，已读出能用的部分；原文件另存为 tape.txt.bad。";

// The newest entry ends a calculation (or stands alone): the moment to write.
bool completes(const Tape& tape) {
    if (tape.entries().empty()) return true;
    switch (tape.entries().back().kind) {
        case TapeKind::operand:
        case TapeKind::percent:
        case TapeKind::root:
            return false;
        default:
            return true;
    }
}

}  // namespace

TapeKeeper::TapeKeeper(Calculator& calc, QString folder, QObject* parent)
    : QObject(parent), calc_(calc), store_(std::move(folder)) {
    save_timer_.setSingleShot(true);
    connect(&save_timer_, &QTimer::timeout, this, &TapeKeeper::save);
}

TapeKeeper::~TapeKeeper() = default;

void TapeKeeper::attach_panel(TapePanel* panel) {
    panel_ = panel;
    panel->set_note(note_);
    connect(panel, &TapePanel::copyAllClicked, this, [this] {
        QGuiApplication::clipboard()->setText(
            QString::fromStdString(tape_plain_text(calc_.tape().entries())));
    });
    connect(panel, &TapePanel::clearClicked, this, &TapeKeeper::clear);
}

void TapeKeeper::changed() {
    const Tape& tape = calc_.tape();
    if (tape.revision() == seen_revision_) return;
    seen_revision_ = tape.revision();
    if (panel_) panel_->refresh();
    if (completes(tape)) save_timer_.start(kSaveDelayMs);
}

void TapeKeeper::schedule_load() {
    if (load_scheduled_) return;
    load_scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        if (!loaded_) load();
    });
}

void TapeKeeper::load() {
    if (loaded_) return;
    loaded_ = true;
    const TapeFileContents earlier = store_.load();
    calc_.PrependTape(earlier.entries);
    if (earlier.damaged) {
        set_note(QString::fromUtf8(kDamagedNote));
        // The sound part is written back at once, in place of the file put aside.
        saved_revision_ = ~calc_.tape().revision();
    } else {
        saved_revision_ = calc_.tape().revision();
    }
    changed();
    if (earlier.damaged) save();
}

void TapeKeeper::save() {
    save_timer_.stop();
    if (!loaded_) {
        if (calc_.tape().revision() == 0) return;  // nothing recorded, nothing to merge
        load();
    }
    if (saved_revision_ == calc_.tape().revision()) return;
    if (store_.save(calc_.tape().entries())) {
        saved_revision_ = calc_.tape().revision();
    } else if (note_ != QString::fromUtf8(kUnwritableNote)) {
        set_note(QString::fromUtf8(kUnwritableNote));
    }
}

void TapeKeeper::clear() {
    load();  // else the earlier run's entries would come back
    calc_.ClearTape();
    changed();
    save();
}

void TapeKeeper::set_note(const QString& note) {
    note_ = note;
    if (panel_) panel_->set_note(note);
}

}  // namespace abacor
