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

// A label that stands for a read-only text box: screen readers read `text` (when given) as its
// text instead of what the label paints, which may be shortened.
void set_box_text(QLabel* box, const QString& text);

// Names the main window's controls; the information area's once it is built.
void name_keypad_part(QWidget* window);
void name_information_area(QWidget* window);

// Follows the main window's display boxes: after each change the new text is told to screen
// readers (a text change on the box), and what the display now shows is said (a notification).
class DisplayReader {
  public:
    explicit DisplayReader(QWidget* window);
    // After the window showed the engine's controls.
    void shown(const Controls& controls);

  private:
    void update_box(QLabel* box, const QString& text);
    void announce(const QString& text);

    QWidget* window_;
    QLabel* show_;
    QLabel* sign_;
    QLabel* memory_;
    QWidget* announcement_;
    bool first_ = true;
};

}  // namespace accessibility
}  // namespace abacor
