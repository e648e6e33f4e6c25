#include "mainwin/tape/tape_keeper.h"

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QStandardPaths>

#include "mainwin/tape/tape_panel.h"

namespace abacor {
namespace {

Q_LOGGING_CATEGORY(tape_log, "abacor.tape")

constexpr int kRetryMs = 5000;
constexpr int kUndoMs = 10 * 60 * 1000;  // long enough to notice, and to find 撤销
// The file is trimmed to the limit once it holds this many more lines: a whole rewrite now and
// then, not at every entry.
constexpr std::size_t kTrimSlack = kTapeLimit / 10;

std::string local_now() {
    return QDateTime::currentDateTime()
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        .toStdString();
}

QString u(const char* text) {
    return QString::fromUtf8(text);
}

}  // namespace

TapeKeeper::TapeKeeper(Calculator& calc, QString folder, QObject* parent)
    : QObject(parent), calc_(calc), store_(std::move(folder)) {
    calc_.SetTapeClock(&local_now);
    retry_timer_.setInterval(kRetryMs);
    connect(&retry_timer_, &QTimer::timeout, this, &TapeKeeper::save);
    undo_timer_.setInterval(kUndoMs);
    undo_timer_.setSingleShot(true);
    connect(&undo_timer_, &QTimer::timeout, this, &TapeKeeper::forget_cleared);
}

TapeKeeper::~TapeKeeper() = default;

void TapeKeeper::attach_panel(TapePanel* panel) {
    panel_ = panel;
    update_note();
    connect(panel, &TapePanel::copyAllClicked, this, [this] {
        QGuiApplication::clipboard()->setText(
            QString::fromStdString(tape_plain_text(calc_.tape().entries())));
    });
    connect(panel, &TapePanel::clearClicked, this, &TapeKeeper::clear);
    connect(panel, &TapePanel::undoClicked, this, &TapeKeeper::undo_clear);
    connect(panel, &TapePanel::saveAsRequested, this, &TapeKeeper::save_as);
}

bool TapeKeeper::write_copy(const QString& path, const std::deque<TapeEntry>& entries, bool csv) {
    // A copy holds the same figures as the tape, and is kept as privately.
    return files::write_private_file(path, csv ? tape_csv(entries) : tape_plain_text(entries));
}

void TapeKeeper::save_as(const QString& day) {
    const std::deque<TapeEntry>& all = calc_.tape().entries();
    const std::deque<TapeEntry> entries = day.isEmpty() ? all : tape_day(all, day.toStdString());
    const QString text_filter = QStringLiteral("文本文件 (*.txt)");
    const QString csv_filter = QStringLiteral("CSV 表格 (*.csv)");
    QString filter = text_filter;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString name =
        QStringLiteral("计算记录%1.txt").arg(day.isEmpty() ? QString() : QLatin1Char('-') + day);
    QString path = QFileDialog::getSaveFileName(
        panel_, QStringLiteral("计算记录另存为"), QDir(folder).filePath(name),
        text_filter + QStringLiteral(";;") + csv_filter, &filter);
    if (path.isEmpty()) return;
    const bool csv =
        path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) || filter == csv_filter;
    if (csv && !path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
        if (path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) path.chop(4);
        path += QStringLiteral(".csv");
    }
    if (!write_copy(path, entries, csv)) {
        QMessageBox::warning(panel_, QStringLiteral("计算记录另存为"),
                             QStringLiteral("无法写入 %1。").arg(QDir::toNativeSeparators(path)));
    }
}

void TapeKeeper::count_new_entries() {
    const Tape& tape = calc_.tape();
    const std::uint64_t added = tape.added() - counted_added_;
    counted_added_ = tape.added();
    unsaved_ += static_cast<std::size_t>(added);
    // Unsaved entries that fell off the start are gone; the rest still follow the file's end.
    unsaved_ = std::min(unsaved_, tape.entries().size());
    if (added > 0 && cleared_) forget_cleared();  // the next entry ends the chance to undo
    if (tape.dropped() != counted_dropped_) {
        counted_dropped_ = tape.dropped();
        dropping_said_ = true;
    }
}

void TapeKeeper::changed() {
    const Tape& tape = calc_.tape();
    if (tape.revision() == seen_revision_) return;
    seen_revision_ = tape.revision();
    count_new_entries();
    // While the disk fails, the retry timer writes: a key costs no more than with a sound disk.
    if (loaded_ && !failing_) write_pending();
    if (panel_) panel_->refresh();
    update_note();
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
    count_new_entries();
    const std::size_t before = calc_.tape().entries().size();
    const TapeLoad earlier = store_.load();
    calc_.PrependTape(earlier.contents.entries);
    // Not in the file: what was made before it was read, and the separator that keeps this
    // run apart from the last one.
    const std::vector<TapeEntry>& read = earlier.contents.entries;
    const bool apart = calc_.tape().entries().size() > before && !read.empty() &&
                       read.back().kind != TapeKind::separator;
    unsaved_ = before + (apart ? 1 : 0);
    switch (earlier.state) {
        case TapeFileState::none:
        case TapeFileState::sound:
            break;
        case TapeFileState::damaged:
            file_note_ = earlier.aside.isEmpty()
                             ? u("计算记录文件有损坏，已读出能用的部分；暂时无法另存原文件，新记录"
                                 "照常写入。")
                             : u("计算记录文件有损坏，已读出能用的部分；原文件另存为 %1。")
                                   .arg(earlier.aside);
            break;
        case TapeFileState::newer:
            read_only_ = true;
            file_note_ = u("计算记录文件来自更新版本的 Abacor（格式 %1），已读出能读懂的部分；"
                           "为不改动它，本次的记录只保留到程序退出。")
                             .arg(earlier.contents.version);
            break;
        case TapeFileState::symlink:
            read_only_ = true;
            file_note_ =
                u("计算记录文件 tape.txt 是一个符号链接，不会经由它写入；"
                  "本次的记录只保留到程序退出。");
            break;
        case TapeFileState::unreadable:
            read_only_ = true;
            file_note_ =
                u("计算记录文件 tape.txt 无法读取（不是普通文件或没有权限），未改动它；"
                  "本次的记录只保留到程序退出。");
            break;
    }
    seen_revision_ = calc_.tape().revision();
    write_pending();
    if (panel_) panel_->refresh();
    update_note();
    // Said outside the tab too: the tab may not be open for days.
    if (read_only_) emit cannotSave();
    if (earlier.state == TapeFileState::damaged) emit fileNoticed();
}

void TapeKeeper::save() {
    if (!loaded_) {
        if (calc_.tape().revision() == 0) return;  // nothing recorded, nothing to merge
        load();
        return;
    }
    changed();
    write_pending();
    update_note();
}

void TapeKeeper::write_pending() {
    if (read_only_ || !loaded_) return;
    if (write_steps()) {
        trim_when_due();
        retry_timer_.stop();
        if (failing_) {
            failing_ = false;
            emit savedAgain();
        }
        return;
    }
    if (!retry_timer_.isActive()) retry_timer_.start();
    if (!failing_) {
        failing_ = true;
        qCWarning(tape_log, "cannot write %s; entries wait in memory and are tried again",
                  qUtf8Printable(store_.file_path()));
        emit cannotSave();
    }
}

bool TapeKeeper::write_steps() {
    if (clear_due_) {
        if (!store_.clear(*clear_due_)) return false;
        clear_due_.reset();
    }
    if (undo_due_) {
        if (!store_.undo_clear(*undo_due_)) return false;
        undo_due_.reset();
    }
    if (unsaved_ > 0) {
        const std::deque<TapeEntry>& entries = calc_.tape().entries();
        if (!store_.append(entries, entries.size() - unsaved_)) return false;
        unsaved_ = 0;
    }
    return true;
}

void TapeKeeper::trim_when_due() {
    if (store_.lines() <= kTapeLimit + kTrimSlack || store_.lines() < next_trim_at_) return;
    if (store_.trim()) {
        next_trim_at_ = 0;
        if (trim_failing_) {
            trim_failing_ = false;
            emit savedAgain();
        }
        return;
    }
    // The entries are in the file all the same; the trim is tried again further on, not at
    // every key.
    next_trim_at_ = store_.lines() + kTrimSlack / 10;
    if (!trim_failing_) {
        trim_failing_ = true;
        qCWarning(tape_log, "cannot trim %s (%zu lines); entries are still appended",
                  qUtf8Printable(store_.file_path()), store_.lines());
        emit cannotSave();
    }
}

void TapeKeeper::clear() {
    load();  // else the earlier run's entries would come back
    const std::deque<TapeEntry>& entries = calc_.tape().entries();
    if (entries.empty() && cleared_) return;  // nothing more to clear: the undo stays
    if (clear_due_) {
        // An earlier clear still waits for the disk: this one takes its entries along.
        clear_due_->insert(clear_due_->end(), entries.begin(), entries.end());
    } else {
        clear_due_ = entries;
    }
    cleared_ = entries;
    cleared_unsaved_ = unsaved_;
    calc_.ClearTape();
    unsaved_ = 0;
    changed();
    write_pending();  // tried at once, even while the disk fails
    undo_timer_.start();
    if (panel_) panel_->set_undo_offered(true);
}

void TapeKeeper::undo_clear() {
    if (!cleared_) return;
    std::deque<TapeEntry> entries = std::move(*cleared_);
    const std::size_t unsaved = cleared_unsaved_;
    cleared_.reset();
    if (clear_due_) {
        // It never reached the disk: the file still holds what comes back.
        clear_due_.reset();
    } else {
        undo_due_ = entries;
    }
    forget_cleared();
    calc_.RestoreTape(entries);
    // Nothing came since (an entry ends the chance): the unsaved ones are the tape's last.
    unsaved_ = unsaved;
    changed();
    write_pending();  // tried at once, even while the disk fails
    update_note();
}

void TapeKeeper::forget_cleared() {
    cleared_.reset();
    // A clear that did not reach the disk yet still has to; only the chance to undo it ends.
    if (!undo_due_) store_.forget_cleared();
    undo_timer_.stop();
    if (panel_) panel_->set_undo_offered(false);
}

QString TapeKeeper::trouble() const {
    if (failing_ || read_only_) return u("计算记录无法保存到文件");
    if (trim_failing_) return u("计算记录文件无法整理");
    return {};
}

void TapeKeeper::update_note() {
    QStringList lines;
    if (!file_note_.isEmpty()) lines << file_note_;
    if (failing_ && unsaved_ > 0) {
        lines << u("计算记录无法写入文件（磁盘已满或没有写入权限）：最后 %1 条尚未保存，"
                   "标有“未存”；能写入时会自动补上。")
                     .arg(unsaved_);
    }
    if (trim_failing_) {
        lines << u("计算记录文件已超过 %1 条，但无法整理（磁盘空间不足或文件夹不可写）："
                   "新记录照常写入，能整理时会自动整理。")
                     .arg(kTapeLimit);
    }
    if (dropping_said_) {
        lines << u("计算记录已满 %1 条：最早的记录随新记录移除。").arg(kTapeLimit);
    }
    note_ = lines.join(QLatin1Char('\n'));
    if (panel_) {
        panel_->set_note(note_);
        panel_->set_unsaved(read_only_ ? 0 : unsaved_);
    }
}

}  // namespace abacor
