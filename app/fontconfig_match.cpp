// The program's own FcFontMatch, which the dynamic linker gives Qt in place of fontconfig's: the
// same answers, found among the named file's fonts when the pattern names one (font_match.h).
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include "mainwin/font_match.h"

extern "C" FcPattern* FcFontMatch(FcConfig* config, FcPattern* pattern, FcResult* result) {
    if (FcPattern* match = abacor::match_within_named_file(config, pattern, result)) return match;
    using Match = FcPattern* (*)(FcConfig*, FcPattern*, FcResult*);
    static const auto fontconfig_match = reinterpret_cast<Match>(dlsym(RTLD_NEXT, "FcFontMatch"));
    if (fontconfig_match == nullptr) {
        *result = FcResultNoMatch;
        return nullptr;
    }
    return fontconfig_match(config, pattern, result);
}
