#include "mainwin/widgets/text_fit.h"

#include <algorithm>
#include <cmath>

namespace abacor::text_fit {
namespace {

// The size `steps` steps below the design size, never below the floor.
double on_grid(const Sizes& sizes, int steps) {
    return std::max(sizes.floor, sizes.design - steps * sizes.step);
}

// Tail of `text` holding its last `count` characters, never splitting a surrogate pair.
QString tail(const QString& text, qsizetype count) {
    qsizetype from = text.size() - count;
    if (from > 0 && from < text.size() && text.at(from).isLowSurrogate()) --from;
    return text.mid(std::max<qsizetype>(from, 0));
}

}  // namespace

Fitted fit(const QString& text, double width, const Sizes& sizes, const Advance& advance) {
    if (text.isEmpty() || advance(sizes.design, text) <= width) return {sizes.design, text, true};

    const int last_step =
        sizes.step > 0 ? static_cast<int>(std::ceil((sizes.design - sizes.floor) / sizes.step)) : 0;
    // Width grows about in proportion to the size: start from that estimate and correct it
    // by single steps either way.
    const double estimate = sizes.design * width / advance(sizes.design, text);
    int steps =
        sizes.step > 0
            ? std::clamp(static_cast<int>(std::ceil((sizes.design - estimate) / sizes.step)), 1,
                         last_step)
            : last_step;
    while (steps < last_step && advance(on_grid(sizes, steps), text) > width) ++steps;
    while (steps > 1 && advance(on_grid(sizes, steps - 1), text) <= width) --steps;
    const double points = on_grid(sizes, steps);
    if (advance(points, text) <= width) return {points, text, true};

    // Too wide even at the floor: the newest characters behind "…", as many as fit.
    const QString ellipsis(kEllipsis);
    qsizetype fits = 0, too_many = text.size();
    while (too_many - fits > 1) {
        const qsizetype middle = (fits + too_many) / 2;
        if (advance(sizes.floor, ellipsis + tail(text, middle)) <= width) {
            fits = middle;
        } else {
            too_many = middle;
        }
    }
    return {sizes.floor, ellipsis + tail(text, fits), false};
}

}  // namespace abacor::text_fit
