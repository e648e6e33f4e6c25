// Qt asks fontconfig for the render settings of every (face, size) it opens: a pattern naming the
// face's file, matched against every installed font. The file is what fontconfig's scoring ranks
// first, so the best match is always one of that file's own fonts; scoring only those gives the
// same answer without scoring the other hundred or more.
#pragma once

#include <fontconfig/fontconfig.h>

namespace abacor {

// FcFontMatch(config, pattern, result) exactly, when `pattern` names one font file that installed
// fonts come from; nullptr, deciding nothing, for any other pattern. `config` null means the
// current configuration, as in FcFontMatch.
FcPattern* match_within_named_file(FcConfig* config, FcPattern* pattern, FcResult* result);

}  // namespace abacor
