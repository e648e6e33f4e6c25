// Matching within the named file answers exactly as fontconfig's full match does, for every
// installed face, at any size, whatever family the pattern asks for; any other pattern is left to
// fontconfig.
#include "mainwin/font_match.h"

#include <gtest/gtest.h>

#include <string>

namespace abacor {
namespace {

// Enough of a pattern to tell faces and settings apart in a failure.
std::string text(FcPattern* pattern) {
    FcChar8* formatted =
        FcPatternFormat(pattern, reinterpret_cast<const FcChar8*>(
                                     "%{family[0]} %{style[0]} %{file}:%{index} %{pixelsize}px "
                                     "hintstyle=%{hintstyle} antialias=%{antialias} rgba=%{rgba}"));
    std::string out = formatted != nullptr ? reinterpret_cast<const char*>(formatted) : "?";
    FcStrFree(formatted);
    return out;
}

// The pattern Qt builds for a face it opens, substituted as Qt does before matching.
FcPattern* qt_pattern(const char* family, const FcChar8* file, int index, double pixel_size) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddString(pattern, FC_FILE, file);
    FcPatternAddInteger(pattern, FC_INDEX, index);
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixel_size);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

TEST(FontMatchTest, EveryInstalledFaceMatchesAsFontconfigDoes) {
    ASSERT_TRUE(FcInit());
    const FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetSystem);
    ASSERT_NE(fonts, nullptr);
    ASSERT_GT(fonts->nfont, 0);
    int compared = 0;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        FcChar8* own_family = nullptr;
        int index = 0;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &own_family) != FcResultMatch ||
            FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index) != FcResultMatch) {
            continue;
        }
        // The face's own family, as Qt asks; an alias and an unknown family, which leave the
        // choice among a collection's faces to the rest of the scoring.
        for (const char* family :
             {reinterpret_cast<const char*>(own_family), "sans-serif", "No Such Family"}) {
            for (const double pixel_size : {7.0, 12.0, 14.0, 21.5, 48.0}) {
                FcPattern* pattern = qt_pattern(family, file, index, pixel_size);
                FcResult expected_result = FcResultNoMatch;
                FcResult result = FcResultNoMatch;
                FcPattern* expected = FcFontMatch(nullptr, pattern, &expected_result);
                FcPattern* match = match_within_named_file(nullptr, pattern, &result);
                ASSERT_NE(expected, nullptr) << text(pattern);
                ASSERT_NE(match, nullptr) << text(pattern);
                EXPECT_TRUE(FcPatternEqual(match, expected))
                    << "asked " << text(pattern) << "\n got " << text(match) << "\n want "
                    << text(expected);
                EXPECT_EQ(result, expected_result);
                FcPatternDestroy(match);
                FcPatternDestroy(expected);
                FcPatternDestroy(pattern);
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 0);
}

TEST(FontMatchTest, PatternsNamingNoSingleInstalledFileAreLeftToFontconfig) {
    ASSERT_TRUE(FcInit());
    const FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetSystem);
    ASSERT_NE(fonts, nullptr);
    ASSERT_GT(fonts->nfont, 0);
    FcChar8* installed = nullptr;
    ASSERT_EQ(FcPatternGetString(fonts->fonts[0], FC_FILE, 0, &installed), FcResultMatch);

    FcPattern* no_file = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:pixelsize=12"));
    FcPattern* unknown_file = FcPatternDuplicate(no_file);
    FcPatternAddString(unknown_file, FC_FILE,
                       reinterpret_cast<const FcChar8*>("/nonexistent/abacor/font.ttf"));
    FcPattern* two_files = FcPatternDuplicate(no_file);
    FcPatternAddString(two_files, FC_FILE, installed);
    FcPatternAddString(two_files, FC_FILE, installed);
    for (FcPattern* pattern : {no_file, unknown_file, two_files}) {
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultMatch;
        EXPECT_EQ(match_within_named_file(nullptr, pattern, &result), nullptr) << text(pattern);
        FcPatternDestroy(pattern);
    }
}

}  // namespace
}  // namespace abacor
