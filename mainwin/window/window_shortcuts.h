// The keys the main window takes for itself when they are pressed, before the calculator sees
// them; those the calculator routes are in the engine's key tables.
#pragma once

#include <Qt>
#include <span>
#include <string>

namespace abacor {

enum class WindowCommand {
    paste,          // the clipboard into the calculator
    copy_capitals,  // the shown amount in capitals onto the clipboard
    display_menu,   // the display's menu, where the mouse would open it
    undo_clear,     // the tape tab's 撤销 of 清空, while it is offered
};

struct WindowShortcut {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;  // exactly these; the keypad's own modifier aside
    WindowCommand command;
};

[[nodiscard]] std::span<const WindowShortcut> window_shortcuts() noexcept;
// The shortcut of a key pressed with `modifiers`; null when there is none.
[[nodiscard]] const WindowShortcut* find_window_shortcut(int qt_key,
                                                         Qt::KeyboardModifiers modifiers) noexcept;
// As the window's texts write a key, "Ctrl + V".
[[nodiscard]] std::string shortcut_name(const WindowShortcut& shortcut);

}  // namespace abacor
