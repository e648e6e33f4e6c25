#include "expr/window/bds.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>
#include <QValidator>

#include "expr/eval/evaluator.h"
#include "expr/eval/value_text.h"
#include "expr/window/insert_label.h"
#include "mainwin/art/pictures.h"
#include "mainwin/clipboard/clipboard_reader.h"
#include "mainwin/layout/accessibility.h"
#include "mainwin/layout/layout_builder.h"

namespace abacor {
namespace {

QRect twips(int left, int top, int width, int height) {
    return layout::pixel_rect(left, top, width, height);
}

QFont font_of(const char* family, double points, bool bold = false) {
    QFont f(QString::fromUtf8(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void set_text_colour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

QColor resting_colour() {
    return QApplication::palette().color(QPalette::ButtonText);
}

void show_real_error_box(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.exec();
}

BDS::ErrorBox& default_error_box() {
    static BDS::ErrorBox box;
    return box;
}

// How long a paste waits for the clipboard's owner.
constexpr std::chrono::milliseconds kPasteTimeout{2000};

// Refuses an edit that would leave more bytes in the box than the evaluator takes (typing, an
// input method, a drop); a paste is cut to fit before it arrives here.
class ByteLimit : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& text, int&) const override {
        return static_cast<std::size_t>(text.toUtf8().size()) <= ExprLimits::max_length ? Acceptable
                                                                                        : Invalid;
    }
};

// An expression holds no Chinese text, so the box asks for no input method: a pinyin engine's
// Chinese punctuation ("（", "……", "。") and its word guesses never replace what is typed, and
// keys arrive as typed, as they do in the keypad window. A line edit answers the platform's
// question itself, whatever its input method attribute says.
class ExpressionBox : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
        if (query == Qt::ImEnabled) return false;
        return QLineEdit::inputMethodQuery(query);
    }
};

struct InsertItem {
    const char* name;
    const char* caption;
    const char* inserts;
    int left, top, width;
};

// The caption says what the label is called, then what it inserts.
constexpr InsertItem insert_items[] = {
    {"L_Jia", "加: +", "+", 1200, 1800, 615},
    {"L_Jian", "减: -", "-", 2160, 1800, 615},
    {"L_Cheng", "乘: *", "*", 3120, 1800, 615},
    {"L_Chu", "除: /", "/", 4080, 1800, 615},
    {"L_ChengFang", "乘方: ^", "^", 5040, 1800, 735},
    // 120 twips wider than the design's 975, as wide as its neighbours: the stand-in for Tahoma
    // is wider than Tahoma, and the free room right of it holds the difference.
    {"L_sin", "正弦: sin()", "sin()", 1200, 2280, 1095},
    {"L_cos", "余弦: cos()", "cos()", 2520, 2280, 1095},
    {"L_tan", "正切: tan()", "tan()", 3960, 2280, 1095},
    {"L_log", "自然对数: log()", "log()", 1200, 2760, 1455},
};

// The name a screen reader says: the caption's words before the colon.
QString spoken_name(const char* caption) {
    const QString text = QString::fromUtf8(caption);
    return text.left(text.indexOf(QLatin1Char(':')));
}

}  // namespace

BDS::BDS(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      evaluator_(std::make_unique<ExprEvaluator>()),
      error_box_(default_error_box()) {
    setObjectName(QStringLiteral("BDS"));
    setWindowTitle(QStringLiteral("Orvane表达式计算器  "));
    setWindowIcon(program_icon());
    // The frame may be dragged, but the size never changes.
    setFixedSize(client_width, client_height);
    setMouseTracking(true);
    build();
    T_BDS->setFocus();
}

BDS::~BDS() = default;

void BDS::set_error_box(ErrorBox box) {
    error_box_ = std::move(box);
}

void BDS::set_default_error_box(ErrorBox box) {
    default_error_box() = std::move(box);
}

void BDS::build() {
    accessibility::install();
    auto label = [this](const char* name, const char* text, QRect place, const QFont& font) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QString::fromUtf8(name));
        l->setGeometry(place);
        l->setFont(font);
        l->setAutoFillBackground(true);
        l->setAttribute(Qt::WA_NoMousePropagation);
        return l;
    };
    const QColor maroon(128, 0, 0);

    // First, so that every label sits above it; it lets the pointer through to the window.
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(twips(120, 1560, 6375, 1695));
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape1->setLineWidth(1);
    set_text_colour(Shape1, QColor(128, 128, 128));
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);

    Label3 = label("Label3", "在下框中输入表达式，按回车或点击计算按钮：",
                   twips(120, 120, 4455, 255), font_of("宋体", 10.5));

    C_AutoCopy = new QCheckBox(QStringLiteral("自动复制结果"), this);
    C_AutoCopy->setObjectName(QStringLiteral("C_AutoCopy"));
    C_AutoCopy->setGeometry(twips(5040, 120, 1455, 255));
    C_AutoCopy->setAttribute(Qt::WA_NoMousePropagation);

    T_BDS = new ExpressionBox(this);
    T_BDS->setObjectName(QStringLiteral("T_BDS"));
    T_BDS->setGeometry(twips(120, 480, 6375, 405));
    T_BDS->setFont(font_of("Tahoma", 12));
    // No more than the evaluator takes: a character is at least one byte, and the validator
    // counts the bytes.
    T_BDS->setMaxLength(static_cast<int>(ExprLimits::max_length));
    T_BDS->setValidator(new ByteLimit(T_BDS));
    T_BDS->setAttribute(Qt::WA_InputMethodEnabled, false);
    T_BDS->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    T_BDS->setAttribute(Qt::WA_NoMousePropagation);

    L_BDS = new QLabel(this);
    accessibility::make_text_box(L_BDS);  // before its first event makes its interface
    L_BDS->setObjectName(QStringLiteral("L_BDS"));
    L_BDS->setGeometry(twips(1200, 960, 3975, 495));
    L_BDS->setFont(font_of("Tahoma", 18, true));
    L_BDS->setAutoFillBackground(true);
    L_BDS->setAttribute(Qt::WA_NoMousePropagation);
    set_text_colour(L_BDS, QColor(0, 0, 192));
    // Reached by Tab, and its text can be selected and copied from the keyboard.
    L_BDS->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    L_BDS->setFocusPolicy(Qt::TabFocus);
    L_BDS->setAccessibleName(QStringLiteral("计算结果"));

    Label4 = label("Label4", "计算结果：", twips(120, 1080, 1095, 255), font_of("宋体", 10.5));

    Cmd_BDS = new QPushButton(QStringLiteral("计算"), this);
    Cmd_BDS->setObjectName(QStringLiteral("Cmd_BDS"));
    Cmd_BDS->setGeometry(twips(5400, 1005, 1095, 405));
    Cmd_BDS->setFont(font_of("宋体", 10.5));
    Cmd_BDS->setAttribute(Qt::WA_NoMousePropagation);

    const QFont tahoma = font_of("Tahoma", 10.5);
    Label1 = label("Label1", "运算符：", twips(240, 1800, 855, 255), tahoma);
    set_text_colour(Label1, maroon);
    Label2 = label("Label2", "函    数：", twips(240, 2280, 975, 255), tahoma);
    set_text_colour(Label2, maroon);

    const QCursor pen = pen_cursor();
    for (std::size_t i = 0; i < std::size(insert_items); ++i) {
        const InsertItem& item = insert_items[i];
        auto* l =
            new InsertLabel(QString::fromUtf8(item.caption), QString::fromUtf8(item.inserts), this);
        l->setObjectName(QString::fromUtf8(item.name));
        l->setGeometry(twips(item.left, item.top, item.width, 255));
        l->setFont(tahoma);
        l->setAutoFillBackground(true);
        l->setCursor(pen);
        l->setAccessibleName(spoken_name(item.caption));
        l->setAccessibleDescription(QStringLiteral("输入 ") + l->inserts());
        connect(l, &InsertLabel::clicked, this, [this, l] { insert_text(l->inserts()); });
        connect(l, &InsertLabel::hovered, this, [l] { set_text_colour(l, QColor(255, 0, 0)); });
        insert_labels_[i] = l;
    }
    reset_hover();

    Label5 = label("Label5", "点击运算符或函数可直接输入", twips(3600, 2880, 2775, 255), tahoma);
    set_text_colour(Label5, maroon);

    connect(Cmd_BDS, &QPushButton::clicked, this, &BDS::Cmd_BDS_Click);
    T_BDS->installEventFilter(this);
    Cmd_BDS->installEventFilter(this);
    C_AutoCopy->installEventFilter(this);
    T_BDS->setAccessibleName(QStringLiteral("表达式"));
    T_BDS->setAccessibleDescription(Label3->text());
    setTabOrder(T_BDS, Cmd_BDS);
    setTabOrder(Cmd_BDS, L_BDS);
    setTabOrder(L_BDS, C_AutoCopy);
    QWidget* last = C_AutoCopy;
    for (InsertLabel* l : insert_labels_) {
        setTabOrder(last, l);
        last = l;
    }
}

void BDS::Cmd_BDS_Click() {
    QString text = T_BDS->text();
    text.remove(QChar(u' '));
    T_BDS->setText(text);

    if (!evaluator_) evaluator_ = std::make_unique<ExprEvaluator>();
    const QByteArray utf8 = text.toUtf8();
    const ExprResult result = evaluator_->eval(std::string_view(utf8.constData(), utf8.size()));
    if (!result) {
        // The label keeps its text, and the clipboard what the user had put there.
        report_error();
        return;
    }
    L_BDS->setText(QString::fromStdString(value_text(result.value())).left(value_text_width));
    accessibility::set_box_text(L_BDS, L_BDS->text());
    if (isActiveWindow()) accessibility::announce(this, L_BDS->text());
    if (C_AutoCopy->isChecked()) {
        if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(L_BDS->text());
    }
}

void BDS::report_error() {
    const QString title = QStringLiteral("表达式错误");
    const QString message = QStringLiteral("表达式有错误，请检查运算符或函数是否正确。");
    if (error_box_) {
        error_box_(this, title, message);
    } else {
        show_real_error_box(this, title, message);
    }
}

void BDS::paste(Selection selection) {
    if (!clipboard_reader_) clipboard_reader_ = std::make_unique<ClipboardReader>();
    clipboard_reader_->request(selection, ExprLimits::max_length, kPasteTimeout,
                               [this](const SelectionText& text) {
                                   if (text.answered) insert_pasted(text.utf8, text.cut);
                               });
}

void BDS::insert_pasted(const std::string& utf8, bool cut) {
    // The box may have changed while the text was on its way: measure the room now.
    QString stays = T_BDS->text();
    if (T_BDS->hasSelectedText())
        stays.remove(T_BDS->selectionStart(), T_BDS->selectedText().size());
    const std::size_t used = static_cast<std::size_t>(stays.toUtf8().size());
    const std::size_t room = used < ExprLimits::max_length ? ExprLimits::max_length - used : 0;
    const std::string piece = utf8_prefix(utf8, room);
    if (!piece.empty() || T_BDS->hasSelectedText()) T_BDS->insert(QString::fromStdString(piece));
    if (cut || piece.size() < utf8.size()) report_cut_paste(piece.size());
}

void BDS::report_cut_paste(std::size_t kept_bytes) {
    // Said beside the box: the paste was cut, the expression itself is not at fault.
    const QString note = kept_bytes > 0
                             ? QStringLiteral("粘贴内容过长，只粘贴了前 %1 个字节").arg(kept_bytes)
                             : QStringLiteral("表达式已有 %1 个字节，到了上限，没有粘贴")
                                   .arg(ExprLimits::max_length);
    QToolTip::showText(T_BDS->mapToGlobal(QPoint(0, T_BDS->height())), note, T_BDS);
    if (isActiveWindow()) accessibility::announce(this, note);
}

void BDS::show_entry_menu(const QPoint& global_pos) {
    // The box's usual menu, but its paste goes through the reader, and opening it never reads
    // the clipboard (Qt's own menu does, to decide whether paste is possible).
    const auto shortcut = [](const QString& text, QKeySequence::StandardKey key) {
        const QKeySequence keys(key);
        return keys.isEmpty() ? text
                              : text + QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
    };
    QMenu menu(T_BDS);
    const bool editable = !T_BDS->isReadOnly();
    const bool selected = T_BDS->hasSelectedText();
    QAction* action = menu.addAction(shortcut(QLineEdit::tr("&Undo"), QKeySequence::Undo), T_BDS,
                                     &QLineEdit::undo);
    action->setEnabled(editable && T_BDS->isUndoAvailable());
    action = menu.addAction(shortcut(QLineEdit::tr("&Redo"), QKeySequence::Redo), T_BDS,
                            &QLineEdit::redo);
    action->setEnabled(editable && T_BDS->isRedoAvailable());
    menu.addSeparator();
    action =
        menu.addAction(shortcut(QLineEdit::tr("Cu&t"), QKeySequence::Cut), T_BDS, &QLineEdit::cut);
    action->setEnabled(editable && selected);
    action = menu.addAction(shortcut(QLineEdit::tr("&Copy"), QKeySequence::Copy), T_BDS,
                            &QLineEdit::copy);
    action->setEnabled(selected);
    action = menu.addAction(shortcut(QLineEdit::tr("&Paste"), QKeySequence::Paste), this,
                            [this] { paste(Selection::clipboard); });
    action->setObjectName(QStringLiteral("edit-paste"));
    action->setEnabled(editable);
    action = menu.addAction(QLineEdit::tr("Delete"), T_BDS, [this] { T_BDS->del(); });
    action->setEnabled(editable && selected);
    menu.addSeparator();
    action = menu.addAction(shortcut(QLineEdit::tr("Select All"), QKeySequence::SelectAll), T_BDS,
                            &QLineEdit::selectAll);
    action->setEnabled(!T_BDS->text().isEmpty() && T_BDS->selectedText() != T_BDS->text());
    menu.exec(global_pos);
}

void BDS::insert_text(const QString& text) {
    T_BDS->insert(text);
}

bool BDS::is_swap_key(QEvent* event) const {
    if (event->type() != QEvent::KeyRelease) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    return key->key() == Qt::Key_F2 && !key->isAutoRepeat();
}

bool BDS::eventFilter(QObject* watched, QEvent* event) {
    // The window sees keys before its controls.
    if (is_swap_key(event)) {
        emit swapRequested();
        return true;
    }
    if (watched == T_BDS && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        if (!T_BDS->isReadOnly()) paste(Selection::clipboard);
        return true;
    }
    if (watched == T_BDS && event->type() == QEvent::ContextMenu) {
        show_entry_menu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    if (watched == T_BDS && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
        // The primary selection, where the platform has one; the press has placed the caret.
        if (QGuiApplication::clipboard()->supportsSelection() && !T_BDS->isReadOnly()) {
            T_BDS->deselect();
            paste(Selection::primary);
        }
        return true;
    }
    if (watched == T_BDS && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Counted before the key is handled; the key itself goes on to the box.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            T_BDS->text().size() > 2)
            Cmd_BDS_Click();
    }
    return QWidget::eventFilter(watched, event);
}

void BDS::keyReleaseEvent(QKeyEvent* event) {
    if (is_swap_key(event)) {
        emit swapRequested();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void BDS::mouseMoveEvent(QMouseEvent* event) {
    reset_hover();
    QWidget::mouseMoveEvent(event);
}

void BDS::reset_hover() {
    const QColor colour = resting_colour();
    for (InsertLabel* l : insert_labels_) set_text_colour(l, colour);
}

void BDS::showEvent(QShowEvent* event) {
    if (!centred_) {
        centred_ = true;
        if (QScreen* s = screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(s->availableGeometry().center());
            move(frame.topLeft());
        }
        T_BDS->setFocus();
    }
    QWidget::showEvent(event);
}

void BDS::closeEvent(QCloseEvent* event) {
    // Nothing survives a close: a window shown again starts as a new one.
    evaluator_.reset();
    clipboard_reader_.reset();  // a paste still on its way is dropped
    T_BDS->clear();
    L_BDS->clear();
    accessibility::set_box_text(L_BDS, QString());
    C_AutoCopy->setChecked(false);
    reset_hover();
    centred_ = false;
    QWidget::closeEvent(event);
}

}  // namespace abacor
