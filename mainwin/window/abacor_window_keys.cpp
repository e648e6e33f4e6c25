// The main window and the keyboard: every key is seen once, at the window, and routed to the
// engine whichever control has the focus.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QWindow>

#include "mainwin/tape/tape_panel.h"
#include "mainwin/window/abacor_window.h"
#include "mainwin/window/key_translation.h"
#include "mainwin/window/window_shortcuts.h"

namespace abacor {

bool Abacor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched == this) {
        tape_keeper_.schedule_load();
        tray_.window_painted();
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    // Keys reach the window's QWindow before any control: seeing them there means each key is
    // handled once, whichever control has the focus.
    if (watched != windowHandle() || windowHandle() == nullptr) return false;
    if (paste_gate_.holding()) {
        std::shared_ptr<QEvent> held(event->clone());
        paste_gate_.run_or_hold([this, held] {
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
            show_display_menu(T_Show_->rect().center());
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
    if (code == 0) return false;
    calc_.Form_KeyUp(code, modifier_mask(modifiers));
    if (isVisible()) mirror();
    return false;
}

}  // namespace abacor
