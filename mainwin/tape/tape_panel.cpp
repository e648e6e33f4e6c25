#include "mainwin/tape/tape_panel.h"

#include <QAbstractListModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "engine/text/digit_grouping.h"

namespace abacor {

// The engine's tape as rows; the delegate draws them, the text is for screen readers.
class TapeModel : public QAbstractListModel {
  public:
    TapeModel(const Tape& tape, QObject* parent) : QAbstractListModel(parent), tape_(tape) {}

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(count_);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const TapeEntry* e = entry(index);
        if (e == nullptr || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) return {};
        return QString::fromStdString(tape_line(*e));
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        const TapeEntry* e = entry(index);
        if (e == nullptr || e->kind == TapeKind::separator) return Qt::ItemIsEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }
    const TapeEntry* entry(const QModelIndex& index) const {
        const auto row = static_cast<std::size_t>(index.row());
        if (!index.isValid() || row >= count_ || row >= tape_.entries().size()) return nullptr;
        return &tape_.entries()[row];
    }
    void reload() {
        beginResetModel();
        count_ = tape_.entries().size();
        endResetModel();
    }

  private:
    const Tape& tape_;
    std::size_t count_ = 0;  // what the view was told, until the next reload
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
        if (e == nullptr) return;
        painter->save();
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, option.palette.highlight());
        const QColor ink = (option.state & QStyle::State_Selected)
                               ? option.palette.color(QPalette::HighlightedText)
                               : option.palette.color(QPalette::Text);
        const QRect row = option.rect.adjusted(4, 0, -4, 0);
        const int mark_width = option.fontMetrics.horizontalAdvance(QStringLiteral("M+")) + 8;
        const QRect number_box(row.left(), row.top(), row.width() - mark_width, row.height());
        const QRect mark_box(number_box.right() + 6, row.top(), mark_width - 6, row.height());
        QFont font = option.font;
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
                painter->drawText(number_box, Qt::AlignRight | Qt::AlignVCenter,
                                  QString::fromStdString(grouping_ ? grouped_display_text(e->number)
                                                                   : e->number));
                painter->drawText(mark_box, Qt::AlignLeft | Qt::AlignVCenter,
                                  QString::fromStdString(e->mark));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), option.fontMetrics.height() + 4};
    }

  private:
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
    connect(list_, &QWidget::customContextMenuRequested, this, &TapePanel::show_line_menu);

    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("T_JL_Note"));
    note_->setWordWrap(true);
    note_->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0)"));
    note_->hide();

    auto* copy = new QPushButton(QStringLiteral("复制全部"), this);
    copy->setObjectName(QStringLiteral("Cmd_TapeCopy"));
    auto* clear = new QPushButton(QStringLiteral("清空"), this);
    clear->setObjectName(QStringLiteral("Cmd_TapeClear"));
    copy->setAccessibleName(QStringLiteral("复制全部计算记录"));
    clear->setAccessibleName(QStringLiteral("清空计算记录"));
    connect(copy, &QPushButton::clicked, this, &TapePanel::copyAllClicked);
    connect(clear, &QPushButton::clicked, this, &TapePanel::clearClicked);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(clear);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(list_, 1);
    column->addWidget(note_);
    column->addLayout(buttons);
}

void TapePanel::refresh() {
    if (!isVisible() || shown_revision_ == tape_.revision()) return;
    shown_revision_ = tape_.revision();
    model_->reload();
    list_->scrollToBottom();
}

void TapePanel::set_grouping(bool on) {
    if (grouping_ == on) return;
    grouping_ = on;
    list_->viewport()->update();
}

void TapePanel::show_line_menu(const QPoint& position) {
    const TapeEntry* e = model_->entry(list_->indexAt(position));
    if (e == nullptr || e->number.empty()) return;
    const QString number = QString::fromStdString(e->number);
    QMenu menu(this);
    menu.addAction(QStringLiteral("复制大写金额(&D)"), this,
                   [this, number] { emit capitalsWanted(number); });
    menu.exec(list_->viewport()->mapToGlobal(position));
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
