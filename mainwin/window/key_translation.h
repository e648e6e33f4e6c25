// Qt key events in the terms of the engine's key tables: a typed character, or a Windows virtual
// key code with the modifier mask 1 Shift, 2 Ctrl, 4 Alt. Pure functions, no widgets.
#pragma once

#include <QString>
#include <Qt>

namespace abacor {

// The character a key press types (auto-repeat included), or 0 when it types none.
char16_t typed_character(int qt_key, const QString& text);
// The virtual key code of a released key, or 0 for keys the engine cannot name.
int virtual_key_code(int qt_key, Qt::KeyboardModifiers modifiers);
// The modifier mask (1 Shift, 2 Ctrl, 4 Alt).
int modifier_mask(Qt::KeyboardModifiers modifiers);
// Whether `character` is typed for a key of the key table, so the focused control must not
// see it as well.
bool is_routed_character(char16_t character);

}  // namespace abacor
