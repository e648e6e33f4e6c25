// The program's own FcConfigSubstitute and FcFontMatch, which the dynamic linker gives Qt in
// place of fontconfig's: the same answers, from those worked out on the warm-up thread
// (font_answers.h) or found among the named file's fonts (font_match.h), else from fontconfig.
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include "mainwin/font_answers.h"
#include "mainwin/font_match.h"

namespace {

template <class Function>
Function fontconfig_entry(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" FcBool FcConfigSubstitute(FcConfig* config, FcPattern* pattern, FcMatchKind kind) {
    if (abacor::font_answers::substitute(config, pattern, kind)) return FcTrue;
    using Substitute = FcBool (*)(FcConfig*, FcPattern*, FcMatchKind);
    static const auto fontconfig_substitute = fontconfig_entry<Substitute>("FcConfigSubstitute");
    return fontconfig_substitute != nullptr && fontconfig_substitute(config, pattern, kind);
}

extern "C" FcPattern* FcFontMatch(FcConfig* config, FcPattern* pattern, FcResult* result) {
    if (FcPattern* match = abacor::font_answers::match(config, pattern, result)) return match;
    if (FcPattern* match = abacor::match_within_named_file(config, pattern, result)) return match;
    using Match = FcPattern* (*)(FcConfig*, FcPattern*, FcResult*);
    static const auto fontconfig_match = fontconfig_entry<Match>("FcFontMatch");
    if (fontconfig_match == nullptr) {
        *result = FcResultNoMatch;
        return nullptr;
    }
    return fontconfig_match(config, pattern, result);
}
