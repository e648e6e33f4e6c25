// Turns the rows of layout_spec into widgets, and puts a widget back into its layout state.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>

#include "mainwin/layout_spec.h"

class QWidget;

namespace abacor::layout {

QRect to_pixels(int left, int top, int width, int height);
QFont to_qfont(const Font& font, const QFont& fallback);
QColor to_qcolor(const Colour& colour, const QPalette& palette);

// Creates the control as a child of `parent`, named after its row, in its layout state.
QWidget* build_control(const ControlSpec& spec, QWidget* parent);
// Every row of main_window_controls(), in stacking order.
void build_all(QWidget* parent);
// Place, size, visibility, text and colours back as the row gives them.
void apply_layout_state(const ControlSpec& spec, QWidget* widget);

}  // namespace abacor::layout
