// Qt opens each (face, size) of the window's fonts with two fontconfig questions: the face's
// pattern run through the configuration's substitutions, then matched for its render settings.
// Each costs a fraction of a millisecond, ten faces several: answered on the warm-up thread while
// Qt connects to the display, they are ready when the window asks. An answer is given only for the
// very question it was worked out for, and is what fontconfig itself answers.
#pragma once

#include <fontconfig/fontconfig.h>

#include <string>
#include <vector>

namespace abacor::font_answers {

// A face Qt is expected to open: its family as Qt names it, its file and index, its pixel size.
struct FaceRequest {
    std::string family;
    std::string file;
    int index = 0;
    double pixel_size = 0;

    bool operator==(const FaceRequest&) const = default;
};

// The pattern Qt builds for a face it opens, before any substitution; the caller owns it.
FcPattern* qt_face_pattern(const FaceRequest& request);

// Works out, in the current configuration, the answers to the questions Qt asks for each
// request, and keeps them; each is available as soon as it is worked out. On any thread; the
// first call only.
void prepare(const std::vector<FaceRequest>& requests);

// FcConfigSubstitute: true once `pattern` is substituted from a kept answer, false (the pattern
// untouched) when none is kept for it.
bool substitute(FcConfig* config, FcPattern* pattern, FcMatchKind kind);

// FcFontMatch: a new pattern from a kept answer, for the pattern this thread last substituted
// from one and still equal to the question it was worked out for; nullptr otherwise.
FcPattern* match(FcConfig* config, FcPattern* pattern, FcResult* result);

// How many of the questions that name a font file were answered from kept answers, and how many
// were not.
struct Counts {
    int answered = 0;
    int unanswered = 0;
};
Counts counts();

}  // namespace abacor::font_answers
