// What screen readers see of the program's own controls: the labels that act as buttons, the
// read-only display boxes with their whole text, the Chinese names of the main window's
// controls (the keys' from the key table), and the display's changes, told as they happen.
#pragma once

#include <QAccessible>
#include <QString>
#include <string>

class QLabel;
class QWidget;

namespace abacor {

struct Controls;

namespace accessibility {

// Makes the interfaces below the ones Qt hands out; safe to call more than once.
void install();

// A label with a click() slot is a button to screen readers, with a press action that calls
// click(); `role` makes it a tab or a link instead.
void set_label_role(QLabel* label, QAccessible::Role role);

// A label that stands for a read-only text box (call right after creating it): screen readers
// see read-only text, the label's own or the one set_box_text gives.
void make_text_box(QLabel* label);
// The text screen readers read for the box instead of what the label paints, which may be
// shortened; they are told of the change.
void set_box_text(QLabel* box, const QString& text);

// Says `text` whichever control of `window` has the focus (screen readers say text changes only
// of the focused control, but a notification as it shows). Nothing while no screen reader
// listens.
void announce(QWidget* window, const QString& text);

// Names the main window's controls; the information area's once it is built.
void name_keypad_part(QWidget* window);
void name_information_area(QWidget* window);

// Follows the main window's display boxes: after each change the new text is told to screen
// readers, and what the display now shows is said while the window is the active one.
class DisplayReader {
  public:
    explicit DisplayReader(QWidget* window);
    // After the window showed the engine's controls.
    void shown(const Controls& controls);

  private:
    QWidget* window_;
    QLabel* show_;
    QLabel* sign_;
    QLabel* memory_;
    bool first_ = true;
};

}  // namespace accessibility
}  // namespace abacor
