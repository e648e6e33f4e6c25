// Fitting a display's text into its box: the font shrinks in steps down to a readable floor;
// what is still too wide keeps its newest (rightmost) characters behind a visible "…". A number
// is never cut in silence.
#pragma once

#include <QString>
#include <functional>

namespace abacor::text_fit {

// The width `text` takes at `points` (in the box's own units).
using Advance = std::function<double(double points, const QString& text)>;

struct Sizes {
    double design = 0;   // the layout's size, used whenever the text fits at it
    double floor = 0;    // the smallest size drawn
    double step = 0.75;  // one pixel at 96 dots per inch
};

struct Fitted {
    double points = 0;
    QString shown;      // the text drawn: the whole text, or "…" and its newest characters
    bool whole = true;  // false: shown is elided
};

inline const QChar kEllipsis = QChar(0x2026);

// The largest size on the grid design, design - step, ... (not below floor) at which `text`
// is at most `width` wide; at the floor, the longest tail of the text that fits behind "…".
// Measures a handful of times, not once per step; an empty text is not measured at all.
Fitted fit(const QString& text, double width, const Sizes& sizes, const Advance& advance);

}  // namespace abacor::text_fit
