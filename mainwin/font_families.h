// The installed faces that stand in for the families the layout names, in order of preference:
// plain data, read by Qt's substitutions (fonts.cpp) and by the font answers worked out before Qt
// starts (font_requests.cpp).
#pragma once

#include <array>
#include <string_view>

namespace abacor::font_families {

// Simplified Chinese sans faces.
inline constexpr std::array<const char*, 4> kChineseSans{
    "Noto Sans CJK SC", "Source Han Sans SC", "WenQuanYi Micro Hei", "WenQuanYi Zen Hei"};

// 宋体 and SimSun.
inline constexpr std::array<const char*, 5> kSong{"Noto Serif CJK SC", "AR PL UMing CN",
                                                  "WenQuanYi Zen Hei", "WenQuanYi Micro Hei",
                                                  "Noto Sans CJK SC"};

// Western faces, each followed by the Chinese sans faces.
inline constexpr std::array<const char*, 2> kTahoma{"DejaVu Sans", "Liberation Sans"};
inline constexpr std::array<const char*, 3> kArial{"Liberation Sans", "Arimo", "DejaVu Sans"};

}  // namespace abacor::font_families
