#include "mainwin/tape/tape_panel.h"

#include <QAbstractListModel>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "engine/text/digit_grouping.h"

namespace abacor {

// The engine's tape as rows, with a date line where the day changes; the delegate draws
// them, the text is for screen readers.
class TapeModel : public QAbstractListModel {
  public:
    TapeModel(const Tape& tape, QObject* parent) : QAbstractListModel(parent), tape_(tape) {}

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::ToolTipRole) {
            const TapeEntry* e = entry(index);
            if (e == nullptr || e->used.empty()) return {};
            return QStringLiteral("计算值 ") + QString::fromStdString(e->used);
        }
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
        if (const TapeEntry* e = entry(index)) return QString::fromStdString(tape_line(*e));
        if (const std::string* day = day_of(index)) return QString::fromStdString(*day);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        const TapeEntry* e = entry(index);
        if (e == nullptr || e->kind == TapeKind::separator) return Qt::ItemIsEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }
    const TapeEntry* entry(const QModelIndex& index) const {
        const Row* row = row_of(index);
        if (row == nullptr || row->day) return nullptr;
        return row->entry < tape_.entries().size() ? &tape_.entries()[row->entry] : nullptr;
    }
    // The date a date line stands for; null for an entry.
    const std::string* day_of(const QModelIndex& index) const {
        const Row* row = row_of(index);
        return row != nullptr && row->day ? &days_[row->entry] : nullptr;
    }
    bool unsaved(const QModelIndex& index) const {
        const Row* row = row_of(index);
        const std::size_t size = tape_.entries().size();
        return row != nullptr && !row->day && unsaved_ > 0 && row->entry + unsaved_ >= size;
    }
    void set_unsaved(std::size_t count) {
        if (count == unsaved_) return;
        unsaved_ = count;
        if (!rows_.empty()) emit dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1));
    }
    void reload() {
        beginResetModel();
        rows_.clear();
        days_.clear();
        std::string_view last_day;
        const std::deque<TapeEntry>& entries = tape_.entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string& when = entries[i].when;
            if (when.size() > 10) {
                const std::string_view day = std::string_view(when).substr(0, 10);
                if (!last_day.empty() && day != last_day) {
                    rows_.push_back(Row{days_.size(), true});
                    days_.emplace_back(day);
                }
                last_day = day;
            }
            rows_.push_back(Row{i, false});
        }
        endResetModel();
    }

  private:
    struct Row {
        std::size_t entry;  // the entry's index, or the date's in days_
        bool day;
    };
    const Row* row_of(const QModelIndex& index) const {
        if (!index.isValid()) return nullptr;
        const auto row = static_cast<std::size_t>(index.row());
        return row < rows_.size() ? &rows_[row] : nullptr;
    }

    const Tape& tape_;
    std::vector<Row> rows_;  // what the view was told, until the next reload
    std::vector<std::string> days_;
    std::size_t unsaved_ = 0;
};

namespace {

// Numbers end on one column with the mark to their right; a result stands under a rule and in
// bold; AC is a dashed line across.
class TapeDelegate : public QStyledItemDelegate {
  public:
    TapeDelegate(const TapeModel& model, const bool& grouping, QObject* parent)
        : QStyledItemDelegate(parent), model_(model), grouping_(grouping) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const TapeEntry* e = model_.entry(index);
        if (e == nullptr) {
            if (const std::string* day = model_.day_of(index)) paint_day(painter, option, *day);
            return;
        }
        painter->save();
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, option.palette.highlight());
        const QColor ink = (option.state & QStyle::State_Selected)
                               ? option.palette.color(QPalette::HighlightedText)
                               : option.palette.color(QPalette::Text);
        const QRect row = option.rect.adjusted(4, 0, -4, 0);
        // Wide enough for the tax keys' marks at a whole rate; a longer mark (a rate with
        // places) takes what its own row needs.
        const QString mark = QString::fromStdString(e->mark);
        const int mark_width =
            std::max(option.fontMetrics.horizontalAdvance(QStringLiteral("−税13%")),
                     option.fontMetrics.horizontalAdvance(mark)) +
            8;
        const QRect number_box(row.left(), row.top(), row.width() - mark_width, row.height());
        const QRect mark_box(number_box.right() + 6, row.top(), mark_width - 6, row.height());
        QFont font = option.font;
        if (model_.unsaved(index)) {
            QFont small = font;
            small.setPointSizeF(font.pointSizeF() * 0.8);
            painter->setFont(small);
            painter->setPen(QColor(192, 0, 0));
            painter->drawText(row, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("未存"));
        }
        switch (e->kind) {
            case TapeKind::separator: {
                QPen pen(QColor(128, 128, 128));
                pen.setStyle(Qt::DashLine);
                painter->setPen(pen);
                const int y = row.center().y();
                painter->drawLine(row.left(), y, row.right(), y);
                break;
            }
            case TapeKind::error:
                painter->setPen(QColor(192, 0, 0));
                painter->drawText(number_box, Qt::AlignRight | Qt::AlignVCenter,
                                  QString::fromStdString(e->mark));
                break;
            case TapeKind::result:
                painter->setPen(ink);
                painter->drawLine(number_box.left() + number_box.width() / 3, row.top(),
                                  number_box.right(), row.top());
                font.setBold(true);
                [[fallthrough]];
            default:
                painter->setFont(font);
                painter->setPen(ink);
                // ≈: shown rounded; the value used is in the row's tip.
                painter->drawText(number_box, Qt::AlignRight | Qt::AlignVCenter,
                                  (e->used.empty() ? QString() : QStringLiteral("≈")) +
                                      QString::fromStdString(
                                          grouping_ ? grouped_display_text(e->number) : e->number));
                painter->drawText(mark_box, Qt::AlignLeft | Qt::AlignVCenter, mark);
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), option.fontMetrics.height() + 4};
    }

  private:
    static void paint_day(QPainter* painter, const QStyleOptionViewItem& option,
                          const std::string& day) {
        painter->save();
        painter->setPen(QColor(128, 128, 128));
        painter->drawText(option.rect.adjusted(4, 0, -4, 0), Qt::AlignHCenter | Qt::AlignVCenter,
                          QString::fromStdString(day));
        painter->restore();
    }

    const TapeModel& model_;
    const bool& grouping_;
};

}  // namespace

TapePanel::TapePanel(const Tape& tape, QWidget* parent) : QWidget(parent), tape_(tape) {
    setObjectName(QStringLiteral("T_JL"));
    setAutoFillBackground(true);
    model_ = new TapeModel(tape, this);
    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("T_JL_List"));
    list_->setModel(model_);
    list_->setItemDelegate(new TapeDelegate(*model_, grouping_, list_));
    list_->setFocusPolicy(Qt::NoFocus);  // the keys stay the calculator's
    list_->setUniformItemSizes(true);    // ten thousand rows lay out at once
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list_->setAccessibleName(QStringLiteral("计算记录"));
    connect(list_, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        const TapeEntry* e = model_->entry(index);
        if (e != nullptr && !e->number.empty())
            emit numberChosen(QString::fromStdString(e->number));
    });
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const TapeEntry* e = model_->entry(list_->indexAt(at));
        if (e == nullptr) return;
        QMenu menu(this);
        fill_line_menu(menu, *e);
        if (!menu.isEmpty()) menu.exec(list_->viewport()->mapToGlobal(at));
    });

    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("T_JL_Note"));
    note_->setWordWrap(true);
    note_->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0)"));
    note_->hide();

    save_as_ = new QPushButton(QStringLiteral("另存为…"), this);
    save_as_->setObjectName(QStringLiteral("Cmd_TapeSaveAs"));
    save_as_->setAccessibleName(QStringLiteral("计算记录另存为"));
    connect(save_as_, &QPushButton::clicked, this, &TapePanel::show_save_menu);
    undo_ = new QPushButton(QStringLiteral("撤销"), this);
    undo_->setObjectName(QStringLiteral("Cmd_TapeUndo"));
    undo_->setAccessibleName(QStringLiteral("撤销清空计算记录"));
    undo_->hide();
    connect(undo_, &QPushButton::clicked, this, &TapePanel::undoClicked);
    auto* copy = new QPushButton(QStringLiteral("复制全部"), this);
    copy->setObjectName(QStringLiteral("Cmd_TapeCopy"));
    auto* clear = clear_ = new QPushButton(QStringLiteral("清空"), this);
    clear->setObjectName(QStringLiteral("Cmd_TapeClear"));
    copy->setAccessibleName(QStringLiteral("复制全部计算记录"));
    clear->setAccessibleName(QStringLiteral("清空计算记录"));
    connect(copy, &QPushButton::clicked, this, &TapePanel::copyAllClicked);
    connect(clear, &QPushButton::clicked, this, &TapePanel::clearClicked);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    buttons->addWidget(save_as_);
    buttons->addWidget(copy);
    buttons->addWidget(clear);
    buttons->addWidget(undo_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(list_, 1);
    column->addWidget(note_);
    column->addLayout(buttons);
}

void TapePanel::refresh() {
    if (!isVisible() || shown_revision_ == tape_.revision()) return;
    const bool first = shown_revision_ == ~std::uint64_t{0};
    shown_revision_ = tape_.revision();
    // A reader scrolled up to older entries keeps their place; at the bottom the list follows.
    QScrollBar* bar = list_->verticalScrollBar();
    const bool follow = first || bar->value() >= bar->maximum();
    const int place = bar->value();
    model_->reload();
    if (follow) {
        list_->scrollToBottom();
    } else {
        bar->setValue(place);
    }
}

void TapePanel::set_grouping(bool on) {
    if (grouping_ == on) return;
    grouping_ = on;
    list_->viewport()->update();
}

void TapePanel::set_unsaved(std::size_t count) {
    model_->set_unsaved(count);
}

void TapePanel::set_undo_offered(bool offered) {
    // 撤销 stands where 清空 was clicked; an empty tape has nothing to clear meanwhile.
    clear_->setVisible(!offered);
    undo_->setVisible(offered);
}

void TapePanel::fill_line_menu(QMenu& menu, const TapeEntry& entry) {
    if (entry.number.empty()) return;
    const QString number = QString::fromStdString(entry.number);
    menu.addAction(QStringLiteral("复制大写金额(&D)"), this,
                   [this, number] { emit capitalsWanted(number); });
    menu.addAction(QStringLiteral("复制此数"), this,
                   [number] { QGuiApplication::clipboard()->setText(number); });
    if (!entry.used.empty()) {
        const QString used = QString::fromStdString(entry.used);
        menu.addAction(QStringLiteral("复制计算值"), this,
                       [used] { QGuiApplication::clipboard()->setText(used); });
    }
    menu.addAction(QStringLiteral("放入显示框"), this,
                   [this, number] { emit numberChosen(number); });
}

void TapePanel::show_save_menu() {
    // The day of the chosen line, or of the newest entry.
    std::string day;
    const QModelIndexList chosen = list_->selectionModel()->selectedIndexes();
    const TapeEntry* e = chosen.isEmpty() ? nullptr : model_->entry(chosen.first());
    if (e == nullptr && !tape_.entries().empty()) e = &tape_.entries().back();
    if (e != nullptr && e->when.size() > 10) day = e->when.substr(0, 10);
    QMenu menu(this);
    menu.addAction(QStringLiteral("全部记录…"), this, [this] { emit saveAsRequested({}); });
    if (!day.empty()) {
        const QString d = QString::fromStdString(day);
        menu.addAction(QStringLiteral("%1 的记录…").arg(d), this,
                       [this, d] { emit saveAsRequested(d); });
    }
    menu.exec(save_as_->mapToGlobal(QPoint(0, save_as_->height())));
}

void TapePanel::set_note(const QString& text) {
    note_->setText(text);
    note_->setVisible(!text.isEmpty());
}

void TapePanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

}  // namespace abacor
