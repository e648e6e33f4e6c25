// The main window without a mouse: which controls take the focus and in what order, the arrow
// keys within the keypad, and the focus ring, shown after the keyboard moved the focus and
// hidden after a click. The keys the calculator routes are seen by the window before any
// control (abacor_window_input.cpp), so none of this changes what a typed key does.
#pragma once

#include <QObject>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace abacor {

class FocusRing;

namespace keyboard_focus {

// The keypad part's focus stops in reading order: the window buttons, the settings row, S and
// H (one cell of the keypad's grid, top then bottom), then the keypad row by row.
const std::vector<std::string>& keypad_part_order();
// The information area's, read after the keypad part: the tabs, the text boxes (one shows at
// a time), the links.
const std::vector<std::string>& information_area_order();

enum class Direction { left, right, up, down };
// The key of the keypad (S and H included) next to `key` in that direction: the nearest whose
// side faces it, the one level with it first, then the first in reading order. Empty at the
// keypad's edge and for a name that is no key.
std::string neighbour(std::string_view key, Direction direction);

class KeyboardFocus : public QObject {
    Q_OBJECT
  public:
    // Takes over the focus of `window`'s keypad part; the window owns it.
    explicit KeyboardFocus(QWidget* window);

    // The information area's controls exist now: they join the order after the keypad part.
    void add_information_area();
    // Keys built after the window (the extra row) join the order where the key table puts them.
    void add_late_keys();
    FocusRing* ring() const noexcept { return ring_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void take(QWidget* control);
    void chain(const std::vector<std::string>& names);
    // The information area takes the focus only while the window is wide enough to show it.
    void update_reach();
    void show_ring(QWidget* on);
    bool move_in_grid(QWidget* key, int qt_key);

    QWidget* window_;
    FocusRing* ring_;
    QWidget* last_ = nullptr;  // the end of the order so far
    std::vector<QWidget*> information_area_;
    bool keyboard_ = false;  // the focus last moved by the keyboard
};

}  // namespace keyboard_focus
}  // namespace abacor
