// The installed faces that stand in for the families the layout names, in order of preference:
// plain data, read by Qt's substitutions and by the fonts that name one installed face
// (fonts.cpp).
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace abacor::font_families {

// Simplified Chinese sans faces.
inline constexpr std::array<const char*, 4> kChineseSans{
    "Noto Sans CJK SC", "Source Han Sans SC", "WenQuanYi Micro Hei", "WenQuanYi Zen Hei"};

// The layout's families that Linux desktops lack.
inline constexpr std::array<const char*, 4> kSubstituted{"宋体", "SimSun", "Tahoma", "Arial"};

// The layout's Chinese families, whose stand-ins draw Latin letters and signs as well.
inline bool is_chinese(std::string_view family) {
    return family == "宋体" || family == "SimSun";
}

// The substitutes of `family`, in order; none for a family not in kSubstituted. Western faces
// are followed by the Chinese sans faces.
inline std::vector<const char*> substitutes(std::string_view family) {
    std::vector<const char*> faces;
    if (family == "宋体" || family == "SimSun") {
        faces = {"Noto Serif CJK SC", "AR PL UMing CN", "WenQuanYi Zen Hei", "WenQuanYi Micro Hei",
                 "Noto Sans CJK SC"};
    } else if (family == "Tahoma") {
        faces = {"DejaVu Sans", "Liberation Sans"};
    } else if (family == "Arial") {
        faces = {"Liberation Sans", "Arimo", "DejaVu Sans"};
    }
    if (family == "Tahoma" || family == "Arial") {
        faces.insert(faces.end(), kChineseSans.begin(), kChineseSans.end());
    }
    return faces;
}

}  // namespace abacor::font_families
