// Turns the rows of layout_table into widgets, and puts a widget back into its layout state.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <span>
#include <vector>

#include "mainwin/layout/layout_table.h"

class QWidget;

namespace abacor::layout {

QRect pixel_rect(int left, int top, int width, int height);
QFont to_qfont(const Font& font, const QFont& fallback);
// The fixed captions of the keypad part (keys, labels, check boxes, lists) are drawn without
// OpenType shaping: it changes none of their glyphs (a test holds them to that).
bool draws_unshaped(const ControlRow& row);
// Captions from 15 pt (20 px) up are drawn without hinting: at that size it moves an edge by
// under half a pixel, which nobody sees, while running a face's hinter for every glyph cost the
// start about 2 ms.
inline constexpr double kUnhintedFromPoints = 15;
bool draws_unhinted(const ControlRow& row);
// 宋体 bold captions of symbols only (the indicator, ∨ ×) and of keys (operators, →, the tax
// keys): drawn from a face whose symbols carry a visible bold stroke.
bool draws_bold_symbols(const ControlRow& row);
// Every character of its caption and items is a Han character.
bool draws_only_han(const ControlRow& row);
// Fixed captions and items of Latin letters, digits and signs only.
bool draws_fixed_western_text(const ControlRow& row);
// The font a control gets from its row: only what the row sets (family, size, weight, slant,
// and no shaping for the captions above); everything else follows the window's font.
QFont control_font(const ControlRow& row);
QColor to_qcolor(const Colour& colour, const QPalette& palette);

// Creates the control as a child of `parent`, named after its row, in its layout state.
QWidget* build_control(const ControlRow& row, QWidget* parent);
enum class Part { keypad, information_area };
// The rows of `rows` that belong to `part`, in stacking order. The information area is built
// after the keypad part, so it lies above it where they meet.
void build_part(Part part, QWidget* parent,
                std::span<const ControlRow> rows = main_window_controls());
// Puts the extra row of `keys` in or out of a window built from the table's rows: builds its keys
// the first time, shows or hides them, and moves and resizes what the row pushes down; texts,
// states and colours stay as they are. Returns the rows now in effect.
std::vector<ControlRow> show_extra_row(QWidget* window, std::span<const ExtraKey> keys, bool on);
// Place, size, visibility, text and colours back as the row gives them.
void apply_layout_state(const ControlRow& row, QWidget* widget);
// The work that needs the fonts loaded, which the window does once it is on the screen: a
// label too small for its text in the stand-in fonts (taller and wider than the design's)
// grows around its middle line and away from its aligned side, so no text is cut.
void fit_to_fonts(const ControlRow& row, QWidget* widget);

}  // namespace abacor::layout
