// The tape's tab (计算记录): one entry a line like an adding machine's roll, the newest at the
// bottom and kept in view, with "复制全部" and "清空" below and a line for notes.
#pragma once

#include <QWidget>

#include "engine/tape.h"

class QLabel;
class QListView;

namespace abacor {

class TapeModel;

class TapePanel : public QWidget {
    Q_OBJECT
  public:
    TapePanel(const Tape& tape, QWidget* parent);

    // Shows the tape as it is now (when visible; otherwise on the next show).
    void refresh();
    // A note under the list ("" hides it).
    void set_note(const QString& text);
    QListView* list() const noexcept { return list_; }
    // Numbers drawn with digit-group marks; the lines' text (copies, screen readers) stays plain.
    void set_grouping(bool on);
    bool grouping() const noexcept { return grouping_; }

  signals:
    void copyAllClicked();
    void clearClicked();
    // A double-clicked line's number, in the calculator's text.
    void numberChosen(const QString& number);
    // 复制大写金额 in a line's menu: that line's number, in the calculator's text.
    void capitalsWanted(const QString& number);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void show_line_menu(const QPoint& position);

    const Tape& tape_;
    bool grouping_ = false;
    TapeModel* model_ = nullptr;
    QListView* list_ = nullptr;
    QLabel* note_ = nullptr;
    std::uint64_t shown_revision_ = ~std::uint64_t{0};
};

}  // namespace abacor
