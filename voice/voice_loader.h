// Loads the prompt player module on first use. A missing module means no sound, never an error.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "voice/voice_switch.h"

namespace abacor {

// The player, or null when the module cannot be loaded.
std::unique_ptr<PromptStarter> load_prompt_player();

// The module's file name (without its suffix).
inline constexpr const char* kVoiceModuleName = "abacor_voice_module";

// Where the module is looked for, in order: beside the program (the build tree), then in its
// installed folder relative to the program's (bin/ -> lib/abacor/). Never an absolute path
// from the build, so a moved installation still finds its module.
QStringList voice_module_candidates(const QString& program_dir);

}  // namespace abacor
