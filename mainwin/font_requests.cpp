#include "mainwin/font_requests.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "mainwin/font_families.h"
#include "mainwin/layout_builder.h"
#include "mainwin/layout_table.h"

namespace abacor {
namespace {

// The window's default font is 9 pt (dialog_font).
constexpr double kDefaultPoints = 9;

struct FontUse {
    std::vector<std::string> families;  // the first installed one is used
    double points = 0;
    bool bold = false;
    bool italic = false;
    bool regular_face = false;  // bold drawn from the regular face (bold_symbol_font)
};

std::vector<std::string> chinese_sans() {
    return {font_families::kChineseSans.begin(), font_families::kChineseSans.end()};
}

// `family` and the substitutes registered for it (register_font_substitutions).
std::vector<std::string> with_substitutes(std::string_view family) {
    std::vector<std::string> families{std::string(family)};
    for (const char* face : font_families::substitutes(family)) families.emplace_back(face);
    return families;
}

// As control_font() builds the row's font.
FontUse use_of(const layout::ControlRow& row) {
    if (row.font.family == nullptr) return {chinese_sans(), kDefaultPoints};
    FontUse use{with_substitutes(row.font.family), row.font.points, row.font.bold, row.font.italic};
    if (layout::draws_bold_symbols(row)) {
        use.families = chinese_sans();
        use.regular_face = true;
    } else if (row.kind == layout::Kind::list && !layout::draws_fixed_western_text(row) &&
               layout::draws_only_han(row)) {
        use.families = chinese_sans();
    }
    return use;
}

std::string text_of(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch) return {};
    return reinterpret_cast<const char*>(value);
}

int number_of(FcPattern* pattern, const char* object, int otherwise) {
    int value = otherwise;
    FcPatternGetInteger(pattern, object, 0, &value);
    return value;
}

// The faces of the first installed family of `use`: those of its slant nearest its weight.
std::vector<font_answers::FaceRequest> faces_of(const FontUse& use) {
    const int weight = use.bold && !use.regular_face ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    for (const std::string& family : use.families) {
        FcPattern* asked = FcPatternCreate();
        FcPatternAddString(asked, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcObjectSet* objects =
            FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH, nullptr);
        FcFontSet* fonts = FcFontList(nullptr, asked, objects);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(asked);
        if (fonts == nullptr) continue;
        std::vector<font_answers::FaceRequest> faces;
        int nearest = 1000;
        for (int i = 0; i < fonts->nfont; ++i) {
            FcPattern* font = fonts->fonts[i];
            const int slant = number_of(font, FC_SLANT, FC_SLANT_ROMAN);
            // Qt asks for the family's normal width; a condensed face may share its name.
            if ((slant != FC_SLANT_ROMAN) != use.italic ||
                number_of(font, FC_WIDTH, FC_WIDTH_NORMAL) != FC_WIDTH_NORMAL) {
                continue;
            }
            const int distance = std::abs(number_of(font, FC_WEIGHT, FC_WEIGHT_REGULAR) - weight);
            if (distance > nearest) continue;
            if (distance < nearest) faces.clear();
            nearest = distance;
            faces.push_back({text_of(font, FC_FAMILY), text_of(font, FC_FILE),
                             number_of(font, FC_INDEX, 0), 0});
        }
        const bool installed = fonts->nfont > 0;
        FcFontSetDestroy(fonts);
        if (installed) return faces;
    }
    return {};
}

// Qt's pixel size for `points` at 96 dpi, rounded as Qt rounds it.
double pixel_size(double points) {
    return std::floor(points * 96.0 / 72.0 * 100.0 + 0.5) / 100.0;
}

}  // namespace

std::vector<font_answers::FaceRequest> start_face_requests() {
    std::vector<FontUse> uses{{chinese_sans(), kDefaultPoints}};
    for (const layout::ControlRow& row : layout::main_window_controls()) {
        // What the first paint draws: the keypad part's visible captions. The display boxes
        // start empty; the engine writes them later.
        if (layout::in_information_area(row) || !row.visible ||
            row.kind == layout::Kind::text_box || (row.text.empty() && row.items.empty())) {
            continue;
        }
        uses.push_back(use_of(row));
    }
    // Each face looked up once (a listing of the installed fonts), for all its sizes.
    std::vector<font_answers::FaceRequest> requests;
    for (auto use = uses.begin(); use != uses.end(); ++use) {
        const auto same_face = [&use](const FontUse& other) {
            return other.families == use->families && other.bold == use->bold &&
                   other.italic == use->italic && other.regular_face == use->regular_face;
        };
        if (std::find_if(uses.begin(), use, same_face) != use) continue;
        const std::vector<font_answers::FaceRequest> faces = faces_of(*use);
        for (auto sized = use; sized != uses.end(); ++sized) {
            if (!same_face(*sized)) continue;
            for (font_answers::FaceRequest face : faces) {
                face.pixel_size = pixel_size(sized->points);
                if (std::find(requests.begin(), requests.end(), face) == requests.end()) {
                    requests.push_back(face);
                }
            }
        }
    }
    return requests;
}

}  // namespace abacor
