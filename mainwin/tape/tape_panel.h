// The tape's tab (计算记录): one entry a line like an adding machine's roll, the newest at the
// bottom, a quiet line with the date where the day changes; "另存为…", "复制全部" and "清空"
// below ("撤销" in its place for a while after a clear), and a line for notes. Entries not yet in
// the file are marked "未存".
#pragma once

#include <QWidget>
#include <cstddef>

#include "engine/tape.h"

class QLabel;
class QListView;
class QMenu;
class QPushButton;

namespace abacor {

class TapeModel;

class TapePanel : public QWidget {
    Q_OBJECT
  public:
    TapePanel(const Tape& tape, QWidget* parent);

    // Shows the tape as it is now (when visible; otherwise on the next show). The list follows
    // a new entry only when it was scrolled to the bottom.
    void refresh();
    // A note under the list ("" hides it).
    void set_note(const QString& text);
    // The last `count` entries are not in the file.
    void set_unsaved(std::size_t count);
    // "撤销" in the place of "清空".
    void set_undo_offered(bool offered);
    QListView* list() const noexcept { return list_; }
    // Numbers drawn with digit-group marks; the lines' text (copies, screen readers) stays plain.
    void set_grouping(bool on);
    bool grouping() const noexcept { return grouping_; }
    // The menu of a line: what can be done with that entry (the right-click menu).
    void fill_line_menu(QMenu& menu, const TapeEntry& entry);

  signals:
    void copyAllClicked();
    void clearClicked();
    void undoClicked();
    // 另存为…: the whole tape, or the entries of `day` ("2026-12-13") when it is not empty.
    void saveAsRequested(const QString& day);
    // A double-clicked line's number, in the calculator's text.
    void numberChosen(const QString& number);
    // 复制大写金额 in a line's menu: that line's number, in the calculator's text.
    void capitalsWanted(const QString& number);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void show_save_menu();

    const Tape& tape_;
    bool grouping_ = false;
    TapeModel* model_ = nullptr;
    QListView* list_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton* save_as_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* undo_ = nullptr;
    std::uint64_t shown_revision_ = ~std::uint64_t{0};
};

}  // namespace abacor
