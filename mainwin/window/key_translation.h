// Qt key events in the terms of the engine's key tables: a typed character, or a Windows virtual
// key code with the modifier mask 1 Shift, 2 Ctrl, 4 Alt. Pure functions, no widgets.
#pragma once

#include <QString>
#include <Qt>
#include <utility>
#include <vector>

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

// The modifiers each key went down with, so that a chord counts by its press however it is
// released: Ctrl let go a moment before the letter still makes Ctrl+S.
class ChordPresses {
  public:
    void pressed(int code, int mask);
    // The mask `code` went down with, forgotten now; `now` for a key whose press was not seen
    // (pressed before the window had the focus).
    int released(int code, int now);

  private:
    std::vector<std::pair<int, int>> down_;  // code, mask
};

}  // namespace abacor
