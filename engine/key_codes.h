// Windows virtual key codes of the keys the main window routes on release.
#pragma once

namespace abacor {

inline constexpr int kKeyA = 65;  // letters A..Z are 65..90
inline constexpr int kKeyB = 66;
inline constexpr int kKeyC = 67;
inline constexpr int kKeyG = 71;
inline constexpr int kKeyK = 75;
inline constexpr int kKeyR = 82;
inline constexpr int kKeyS = 83;
inline constexpr int kKeyT = 84;
inline constexpr int kKeyZ = 90;
inline constexpr int kKeyDelete = 46;
inline constexpr int kKeyF1 = 112;  // F1..F12 are 112..123
inline constexpr int kKeyF2 = 113;
inline constexpr int kKeyF3 = 114;
inline constexpr int kKeyF4 = 115;
inline constexpr int kKeyF12 = 123;

}  // namespace abacor
