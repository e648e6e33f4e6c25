// Twips, the unit every place and size in the windows is written in, and the window sizes.
// 15 twips make a logical pixel; Qt scales logical pixels for high-DPI screens.
#pragma once

namespace abacor::twips {

inline constexpr int kPerPixel = 15;

inline constexpr int kDockDistance = 285;  // a drop this close to an edge (or closer) docks there
inline constexpr int kSliver = 50;         // what a hidden window leaves on the screen
inline constexpr int kWideFrom = 10000;    // this width or more counts as widened
inline constexpr int kNarrowWidth = 6640;  // the width the load step sets
inline constexpr int kWideWidth = 10500;   // with the information area
inline constexpr int kNormalHeight = 5820;
inline constexpr int kDesignWidth = 10470;
inline constexpr int kDesignHeight = 5820;

constexpr int to_twips(int pixels) {
    return pixels * kPerPixel;
}

// Rounds to the nearest pixel, halves up, also left of and above the screen, where a hidden
// window lies.
constexpr int to_pixels(int twips) {
    const int doubled = twips * 2 + kPerPixel;
    return doubled >= 0 ? doubled / (2 * kPerPixel)
                        : -((-doubled + 2 * kPerPixel - 1) / (2 * kPerPixel));
}

static_assert(to_pixels(15) == 1 && to_pixels(7) == 0 && to_pixels(8) == 1 && to_pixels(-7) == 0 &&
              to_pixels(-8) == -1 && to_pixels(-15) == -1);

}  // namespace abacor::twips
