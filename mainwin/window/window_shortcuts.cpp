#include "mainwin/window/window_shortcuts.h"

#include <QKeySequence>

#include "engine/key_table.h"
#include "mainwin/window/key_translation.h"

namespace abacor {

std::span<const WindowShortcut> window_shortcuts() noexcept {
    static constexpr WindowShortcut kShortcuts[] = {
        {Qt::Key_V, Qt::ControlModifier, WindowCommand::paste},
        {Qt::Key_Insert, Qt::ShiftModifier, WindowCommand::paste},
        {Qt::Key_D, Qt::ControlModifier, WindowCommand::copy_capitals},
        {Qt::Key_Menu, Qt::NoModifier, WindowCommand::display_menu},
        {Qt::Key_F10, Qt::ShiftModifier, WindowCommand::display_menu},
        {Qt::Key_Z, Qt::ControlModifier, WindowCommand::undo_clear},
    };
    return kShortcuts;
}

const WindowShortcut* find_window_shortcut(int qt_key, Qt::KeyboardModifiers modifiers) noexcept {
    // The keypad's Insert is the same key to a person.
    const Qt::KeyboardModifiers plain = modifiers & ~Qt::KeypadModifier;
    for (const WindowShortcut& shortcut : window_shortcuts()) {
        if (shortcut.key == qt_key && shortcut.modifiers == plain) return &shortcut;
    }
    return nullptr;
}

std::string shortcut_name(const WindowShortcut& shortcut) {
    const QString key = QKeySequence(shortcut.key).toString(QKeySequence::PortableText);
    return binding_name(key.toStdString(), modifier_mask(shortcut.modifiers));
}

}  // namespace abacor
