#include "mainwin/layout/keyboard_focus.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QWidget>
#include <cstdlib>
#include <tuple>

#include "engine/key_table.h"
#include "mainwin/layout/layout_table.h"
#include "mainwin/widgets/focus_ring.h"

namespace abacor::keyboard_focus {
namespace {

bool is_small_key(std::string_view id) {
    return id == "Cmd_Sound" || id == "Cmd_Help";
}

std::vector<std::string> make_keypad_part_order() {
    std::vector<std::string> order = {"L_Mini",     "L_Exit",     "Combo_Cut", "Combo_Dot",
                                      "C_AutoCopy", "C_AutoLoad", "Cmd_Sound", "Cmd_Help"};
    for (const KeySpec& key : key_table()) {
        if (!is_small_key(key.id)) order.emplace_back(key.id);
    }
    return order;
}

const layout::ControlRow* key_row(std::string_view name) {
    const layout::ControlRow* row = layout::find_control(std::string(name));
    return row != nullptr && row->kind == layout::Kind::key ? row : nullptr;
}

// Twice the centre, so halves stay whole.
int centre2(int start, int length) {
    return 2 * start + length;
}

bool overlaps(int a_start, int a_length, int b_start, int b_length) {
    return a_start < b_start + b_length && b_start < a_start + a_length;
}

}  // namespace

const std::vector<std::string>& keypad_part_order() {
    static const std::vector<std::string> order = make_keypad_part_order();
    return order;
}

const std::vector<std::string>& information_area_order() {
    static const std::vector<std::string> order = {
        "L_SM", "L_KJJ",        "L_BQ",          "L_JL",    "T_SM", "T_KJJ",
        "T_BQ", "Cmd_TapeCopy", "Cmd_TapeClear", "L_Email", "L_Web"};
    return order;
}

std::string neighbour(std::string_view key, Direction direction) {
    const layout::ControlRow* from = key_row(key);
    if (from == nullptr) return {};
    const bool across = direction == Direction::left || direction == Direction::right;
    const int sign = direction == Direction::right || direction == Direction::down ? 1 : -1;
    const layout::ControlRow* best = nullptr;
    std::tuple<int, int, int, int> best_rank;
    for (const layout::ControlRow& row : layout::main_window_controls()) {
        if (row.kind != layout::Kind::key || row.name == from->name) continue;
        // Along the move and across it.
        const int along = across ? centre2(row.left, row.width) - centre2(from->left, from->width)
                                 : centre2(row.top, row.height) - centre2(from->top, from->height);
        const int aside = across ? centre2(row.top, row.height) - centre2(from->top, from->height)
                                 : centre2(row.left, row.width) - centre2(from->left, from->width);
        const bool facing = across ? overlaps(row.top, row.height, from->top, from->height)
                                   : overlaps(row.left, row.width, from->left, from->width);
        if (!facing || along * sign <= 0) continue;
        const std::tuple<int, int, int, int> rank{along * sign, std::abs(aside), row.top, row.left};
        if (best == nullptr || rank < best_rank) {
            best = &row;
            best_rank = rank;
        }
    }
    return best != nullptr ? best->name : std::string();
}

KeyboardFocus::KeyboardFocus(QWidget* window)
    : QObject(window), window_(window), ring_(new FocusRing(window)) {
    chain(keypad_part_order());
    window_->installEventFilter(this);
    // The first stop the window's load step used to give the focus to: opening the window never
    // puts it on a key that Space would press.
    if (auto* first = window_->findChild<QWidget*>(QStringLiteral("Combo_Cut"))) first->setFocus();
}

void KeyboardFocus::add_information_area() {
    const std::size_t before = information_area_.size();
    chain(information_area_order());
    if (information_area_.size() != before) update_reach();
}

void KeyboardFocus::add_late_keys() {
    QWidget* previous = nullptr;
    for (const std::string& name : keypad_part_order()) {
        auto* control = window_->findChild<QWidget*>(QString::fromStdString(name));
        if (control == nullptr) continue;
        if (control->focusPolicy() != Qt::StrongFocus) {
            take(control);
            if (previous != nullptr) QWidget::setTabOrder(previous, control);
            // Still the keypad part's end: the information area will follow it.
            if (previous == last_) last_ = control;
        }
        previous = control;
    }
}

void KeyboardFocus::chain(const std::vector<std::string>& names) {
    const bool keypad_part = &names == &keypad_part_order();
    for (const std::string& name : names) {
        auto* control = window_->findChild<QWidget*>(QString::fromStdString(name));
        if (control == nullptr) continue;
        take(control);
        if (!keypad_part) information_area_.push_back(control);
        if (last_ != nullptr) QWidget::setTabOrder(last_, control);
        last_ = control;
    }
}

void KeyboardFocus::take(QWidget* control) {
    control->setFocusPolicy(Qt::StrongFocus);
    // A read-only box would otherwise keep Tab to itself.
    if (auto* box = qobject_cast<QPlainTextEdit*>(control)) box->setTabChangesFocus(true);
    control->installEventFilter(this);
}

void KeyboardFocus::update_reach() {
    QWidget* help = window_->findChild<QWidget*>(QStringLiteral("Cmd_Help"));
    for (QWidget* control : information_area_) {
        const QRect place(control->mapTo(window_, QPoint(0, 0)), control->size());
        const bool shown = window_->rect().contains(place);
        control->setFocusPolicy(shown ? Qt::StrongFocus : Qt::NoFocus);
        // Narrowed while it had the focus: H, which widens the window again, takes it.
        if (!shown && window_->focusWidget() == control && help != nullptr) {
            help->setFocus(Qt::OtherFocusReason);
        }
    }
}

void KeyboardFocus::show_ring(QWidget* on) {
    ring_->setWidget(on);
}

bool KeyboardFocus::move_in_grid(QWidget* key, int qt_key) {
    Direction direction;
    switch (qt_key) {
        case Qt::Key_Left:
            direction = Direction::left;
            break;
        case Qt::Key_Right:
            direction = Direction::right;
            break;
        case Qt::Key_Up:
            direction = Direction::up;
            break;
        case Qt::Key_Down:
            direction = Direction::down;
            break;
        default:
            return false;
    }
    const std::string next = neighbour(key->objectName().toStdString(), direction);
    if (auto* target = window_->findChild<QWidget*>(QString::fromStdString(next))) {
        keyboard_ = true;
        target->setFocus(Qt::TabFocusReason);
    }
    return true;  // at the keypad's edge the focus stays where it is
}

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        if (event->type() == QEvent::Resize) update_reach();
        return false;
    }
    auto* control = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                reason == Qt::ShortcutFocusReason) {
                keyboard_ = true;
            } else if (reason == Qt::MouseFocusReason) {
                keyboard_ = false;
            }
            show_ring(keyboard_ ? control : nullptr);
            break;
        }
        case QEvent::FocusOut:
            // The window went to the background; the ring comes back with it.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason) {
                show_ring(nullptr);
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            keyboard_ = false;
            show_ring(nullptr);
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
            if (mods == Qt::NoModifier && key_row(control->objectName().toStdString()) != nullptr) {
                return move_in_grid(control, key->key());
            }
            break;
        }
        default:
            break;
    }
    return false;
}

}  // namespace abacor::keyboard_focus
