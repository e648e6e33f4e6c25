// The main window's input. Keys: every key is seen once, at the window, and routed to the
// engine whichever control has the focus. The mouse: dragging, edge docking and auto-hide, the
// window buttons and the mini strip, the resize rule and the help key's width.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>
#include <functional>

#include "mainwin/geometry/docking.h"
#include "mainwin/geometry/twips.h"
#include "mainwin/layout/info_texts.h"
#include "mainwin/tape/tape_panel.h"
#include "mainwin/window/abacor_window.h"
#include "mainwin/window/key_translation.h"
#include "mainwin/window/mini_strip.h"
#include "mainwin/window/window_shortcuts.h"

namespace abacor {
namespace {

// Hover colours of the window buttons: normal, and while the mouse is over them.
const QColor kMiniNormal(128, 128, 128);
const QColor kMiniHover(64, 64, 64);
const QColor kExitNormal(192, 0, 0);
const QColor kExitHover(255, 0, 0);

void set_background(QWidget* w, const QColor& colour) {
    if (w == nullptr || w->palette().color(QPalette::Window) == colour) return;
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, colour);
    w->setPalette(palette);
}

// Hands the mouse events of the controls it watches to the window.
class MouseHook : public QObject {
  public:
    MouseHook(QObject* parent, std::function<bool(QWidget*, QEvent*)> handler)
        : QObject(parent), handler_(std::move(handler)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::MouseButtonRelease:
                return handler_(static_cast<QWidget*>(watched), event);
            default:
                return false;
        }
    }

  private:
    std::function<bool(QWidget*, QEvent*)> handler_;
};

}  // namespace

bool Abacor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched == this) {
        tape_keeper_.schedule_load();
        tray_.window_painted();
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    // Keys reach the window's QWindow before any control: seeing them there means each key is
    // handled once, whichever control has the focus.
    if (watched != windowHandle() || windowHandle() == nullptr) return false;
    if (clipboard_.gate().holding()) {
        std::shared_ptr<QEvent> held(event->clone());
        clipboard_.gate().run_or_hold([this, held] {
            // What the calculator does not take goes to the control it was typed into.
            if (!route_key(held.get()) && QApplication::focusWidget() != nullptr)
                QCoreApplication::sendEvent(QApplication::focusWidget(), held.get());
        });
        return true;
    }
    return route_key(event);
}

bool Abacor::run_shortcut(WindowCommand command) {
    switch (command) {
        case WindowCommand::paste:
            paste_clipboard();
            return true;
        case WindowCommand::copy_capitals:
            copy_capitals();
            return true;
        case WindowCommand::display_menu:
            show_display_menu(mirror_->T_Show()->rect().center());
            return true;
        case WindowCommand::undo_clear:
            // Otherwise Ctrl+Z goes on to the focused control.
            if (tape_panel_ == nullptr || !tape_panel_->isVisible() ||
                !tape_keeper_.can_undo_clear())
                return false;
            tape_keeper_.undo_clear();
            return true;
    }
    return false;
}

bool Abacor::route_key(QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    if (event->type() == QEvent::KeyPress) {
        if (!key->isAutoRepeat())
            calc_.Form_KeyDown(virtual_key_code(key->key(), modifiers), modifier_mask(modifiers));
        const Qt::KeyboardModifiers plain = modifiers & ~Qt::KeypadModifier;
        if (const WindowShortcut* shortcut = find_window_shortcut(key->key(), plain)) {
            if (run_shortcut(shortcut->command)) return true;
        }
        // F4 acts on release; its press must not open a focused list's popup.
        if (key->key() == Qt::Key_F4 && plain == Qt::NoModifier) return true;
        if (key->key() == Qt::Key_Escape) {
            run(&Calculator::Escape);
            return true;
        }
        if (modifiers & Qt::AltModifier) return false;  // Alt combinations type nothing
        const char16_t character = typed_character(key->key(), key->text());
        if (character == 0) return false;
        calc_.Form_KeyPress(character);
        mirror();
        // A routed character is the calculator's; a focused list must not act on it too.
        return is_routed_character(character);
    }
    if (key->isAutoRepeat()) return false;  // letters act once, on the real release
    const int code = virtual_key_code(key->key(), modifiers);
    // A release whose press went elsewhere (a menu's letter, a key held while the window came)
    // was not meant for the calculator.
    if (code == 0 || !calc_.key_down(code)) return false;
    calc_.Form_KeyUp(code, modifier_mask(modifiers));
    if (isVisible()) mirror();
    return false;
}

void Abacor::hook_mouse() {
    // The window itself (its background), the drag handles, the edge strips and the window
    // buttons; mouse tracking where a move without a button matters.
    auto* hook =
        new MouseHook(this, [this](QWidget* w, QEvent* e) { return control_mouse_event(w, e); });
    setMouseTracking(true);
    installEventFilter(hook);
    for (const char* name : {"L_Logo", "T_Memory", "T_Show", "Pic_shang", "Pic_xia", "Pic_zuo",
                             "Pic_you", "L_Mini", "L_Exit"}) {
        QWidget* w = findChild<QWidget*>(QString::fromLatin1(name));
        w->setMouseTracking(true);
        w->installEventFilter(hook);
    }
}

bool Abacor::control_mouse_event(QWidget* control, QEvent* event) {
    const QEvent::Type type = event->type();
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (dock_.dragging()) {
        // The control that took the press gets every move until the release.
        if (type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
            dock_.follow(mouse->globalPosition());
        } else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
            dock_.release();
        }
        return true;
    }
    if (type == QEvent::MouseButtonRelease) return false;
    // A control that ignores its press or move passes it on to the window; only a place where
    // no control lies is the window's background (the shapes let the mouse through).
    if (control == this && childAt(mouse->position().toPoint()) != nullptr) return false;
    const QString& name = control->objectName();

    if (type == QEvent::MouseMove) {
        if (control == this || control == mirror_->T_Show()) {  // Form_MouseMove, T_Show_MouseMove
            take_focus();
            set_button_hover(false, false);
        } else if (control == L_Mini_) {
            set_button_hover(true, false);
        } else if (control == L_Exit_) {
            set_button_hover(false, true);
        } else if (name.startsWith(QLatin1String("Pic_")) &&
                   control->rect().contains(
                       control->mapFromGlobal(mouse->globalPosition().toPoint()))) {
            // (A move queued before the window slid away is not over the strip any more.)
            if (name == QLatin1String("Pic_shang")) set_button_hover(false, false);
            dock_.toggle_out_of_sight();
        }
        return true;
    }
    // A press, the second press of a double-click too. The window buttons click themselves.
    if (control == L_Mini_ || control == L_Exit_) return false;
    if (control == mirror_->T_Show() || control == mirror_->T_Memory())
        take_focus();  // for any button
    const bool handle = control == this || control == mirror_->T_Show() ||
                        control == mirror_->T_Memory() || name == QLatin1String("L_Logo") ||
                        name == QLatin1String("Pic_shang") || name == QLatin1String("Pic_xia");
    if (handle && mouse->button() == Qt::LeftButton) dock_.start_drag(mouse->globalPosition());
    return true;
}

void Abacor::take_focus() {
    if (!isActiveWindow()) activateWindow();
}

void Abacor::Form_LostFocus() {
    dock_.focus_lost();
}

void Abacor::set_button_hover(bool mini_hover, bool exit_hover) {
    set_background(L_Mini_, mini_hover ? kMiniHover : kMiniNormal);
    set_background(L_Exit_, exit_hover ? kExitHover : kExitNormal);
}

void Abacor::L_Mini_Click() {
    dock_.leave_sliver();
    // Narrow, which closes the information area, so the window comes back as it was left.
    resize(twips::to_pixels(twips::kNarrowWidth), height());
    // The desktop draws no strip for a minimised window without a taskbar entry, so a strip of
    // our own stands in for the bordered, minimised, captioned window.
    minimised_ = true;
    setWindowTitle(MiniStrip::caption());
    if (!mini_strip_) {
        mini_strip_ = std::make_unique<MiniStrip>();
        connect(mini_strip_.get(), &MiniStrip::restoreRequested, this, &Abacor::restore_from_strip);
        // Closing the strip closes the calculator it stands for, which ends the program.
        connect(mini_strip_.get(), &MiniStrip::closeRequested, this, [this] {
            mini_strip_->hide();
            exit_program();
        });
    }
    mini_strip_->showNear(this);
    hide();
    // The pointer left L_Mini with the window: no move will reset its hover colour.
    set_background(L_Mini_, kMiniNormal);
}

void Abacor::restore_from_strip() {
    minimised_ = false;
    show();
    raise();
    activateWindow();
    // The restore changes the window's state: the resize rule gives it its normal look back.
    Form_Resize();
}

void Abacor::Form_Resize() {
    if (!isVisible()) return;          // hidden: minimised to the strip, or closed
    if (dock_.out_of_sight()) return;  // shrunk to the sliver
    const WindowShowState state = minimised_ || isMinimized() ? WindowShowState::Minimised
                                  : isMaximized()             ? WindowShowState::Maximised
                                                              : WindowShowState::Normal;
    if (!ResizeRuleApplies(state, twips::to_twips(frameGeometry().width()))) return;
    if (!windowTitle().isEmpty()) setWindowTitle(QString());
    const QSize normal(twips::to_pixels(twips::kNarrowWidth), twips::to_pixels(design().height));
    if (size() != normal) resize(normal);
}

void Abacor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void Abacor::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) Form_Resize();
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) Form_LostFocus();
}

void Abacor::Cmd_Help_Click() {
    ensure_information_area();
    // The version line is written whenever the area is shown, whatever an earlier build left.
    if (auto* version = findChild<QLabel*>(QStringLiteral("L_Ver"))) {
        version->setText(QString::fromUtf8(info::kVersionLine));
    }
    dock_.toggle_help_width();
}

}  // namespace abacor
