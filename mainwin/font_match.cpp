#include "mainwin/font_match.h"

#include <cstring>
#include <vector>

namespace abacor {

FcPattern* match_within_named_file(FcConfig* config, FcPattern* pattern, FcResult* result) {
    FcChar8* file = nullptr;
    FcValue more;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGet(pattern, FC_FILE, 1, &more) != FcResultNoId) {
        return nullptr;
    }
    // The installed fonts in fontconfig's own order: among equal scores the first wins, so the
    // subsets keep that order.
    std::vector<FcPattern*> fonts[2];
    FcFontSet subsets[2];
    FcFontSet* sets[2];
    int set_count = 0;
    for (const FcSetName name : {FcSetSystem, FcSetApplication}) {
        const FcFontSet* all = FcConfigGetFonts(config, name);
        if (all == nullptr) continue;
        std::vector<FcPattern*>& same_file = fonts[set_count];
        for (int i = 0; i < all->nfont; ++i) {
            FcChar8* font_file = nullptr;
            if (FcPatternGetString(all->fonts[i], FC_FILE, 0, &font_file) == FcResultMatch &&
                std::strcmp(reinterpret_cast<const char*>(font_file),
                            reinterpret_cast<const char*>(file)) == 0) {
                same_file.push_back(all->fonts[i]);
            }
        }
        if (same_file.empty()) continue;
        const int count = static_cast<int>(same_file.size());
        subsets[set_count] = FcFontSet{count, count, same_file.data()};
        sets[set_count] = &subsets[set_count];
        ++set_count;
    }
    if (set_count == 0) return nullptr;
    return FcFontSetMatch(config, sets, set_count, pattern, result);
}

}  // namespace abacor
