// The tape's tab and file: built with the information area, read once after the first paint,
// written after each completed calculation and at exit.
#include <QApplication>
#include <QClipboard>
#include <QLabel>

#include "mainwin/geometry/twips.h"
#include "mainwin/layout/information_area.h"
#include "mainwin/tape/tape_panel.h"
#include "mainwin/window/abacor_window.h"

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

void Abacor::build_tape_panel() {
    if (tape_panel_ != nullptr) return;
    tape_panel_ = new TapePanel(calc_.tape(), this);
    // In the place of the three panels.
    tape_panel_->setGeometry(twips::to_pixels(6960), twips::to_pixels(2040), twips::to_pixels(3255),
                             twips::to_pixels(2895));
    tape_panel_->hide();
    tape_panel_->set_note(tape_note_);
    connect(tape_panel_, &TapePanel::copyAllClicked, this, [this] {
        QGuiApplication::clipboard()->setText(
            QString::fromStdString(tape_plain_text(calc_.tape().entries())));
    });
    connect(tape_panel_, &TapePanel::clearClicked, this, [this] {
        if (!tape_loaded_) load_tape();  // else the earlier run's entries would come back
        calc_.ClearTape();
        tape_changed();
        save_tape();
    });
    connect(tape_panel_, &TapePanel::numberChosen, this,
            [this](const QString& number) { paste_text(number.toStdString()); });
}

void Abacor::show_tape_tab() {
    ensure_information_area();
    if (twips::to_twips(width()) < twips::kWideFrom) Cmd_Help_Click();
    information_area::activate_tab(this, information_area::Tab::tape);
}

void Abacor::tape_changed() {
    const Tape& tape = calc_.tape();
    if (tape.revision() == tape_seen_revision_) return;
    tape_seen_revision_ = tape.revision();
    if (tape_panel_ != nullptr) tape_panel_->refresh();
    if (completes(tape)) tape_save_timer_.start(kSaveDelayMs);
}

void Abacor::schedule_tape_load() {
    if (tape_load_scheduled_) return;
    tape_load_scheduled_ = true;
    // Queued from the first paint: the file is read once the window is on the screen.
    QTimer::singleShot(0, this, [this] {
        if (!tape_loaded_) load_tape();
    });
}

void Abacor::load_tape() {
    tape_loaded_ = true;
    const TapeFileContents earlier = tape_store_.load();
    calc_.PrependTape(earlier.entries);
    if (earlier.damaged) {
        set_tape_note(QString::fromUtf8(kDamagedNote));
        // The sound part is written back at once, in place of the file put aside.
        tape_saved_revision_ = ~calc_.tape().revision();
    } else {
        tape_saved_revision_ = calc_.tape().revision();
    }
    tape_changed();
    if (earlier.damaged) save_tape();
}

void Abacor::save_tape() {
    tape_save_timer_.stop();
    if (!tape_loaded_) {
        if (calc_.tape().revision() == 0) return;  // nothing recorded, nothing to merge
        load_tape();
    }
    if (tape_saved_revision_ == calc_.tape().revision()) return;
    if (tape_store_.save(calc_.tape().entries())) {
        tape_saved_revision_ = calc_.tape().revision();
    } else if (tape_note_ != QString::fromUtf8(kUnwritableNote)) {
        set_tape_note(QString::fromUtf8(kUnwritableNote));
    }
}

void Abacor::set_tape_note(const QString& note) {
    tape_note_ = note;
    if (tape_panel_ != nullptr) tape_panel_->set_note(note);
}

}  // namespace abacor
