#include "mainwin/voice_loader.h"

#include <QCoreApplication>
#include <QLibrary>

namespace abacor {

std::unique_ptr<PromptStarter> load_prompt_player() {
    using Create = PromptStarter* (*)();
    // Loaded for the rest of the process: the player's code must outlive the player.
    static QLibrary module(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                           QLatin1String(kVoiceModuleName));
    auto create = reinterpret_cast<Create>(module.resolve("abacor_create_prompt_player"));
    if (create == nullptr) return nullptr;
    return std::unique_ptr<PromptStarter>(create());
}

}  // namespace abacor
