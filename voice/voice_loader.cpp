#include "voice/voice_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QLoggingCategory>

#ifndef ABACOR_VOICE_MODULE_DIR
#define ABACOR_VOICE_MODULE_DIR "../lib/abacor"
#endif

namespace abacor {
namespace {
Q_LOGGING_CATEGORY(voice_log, "abacor.voice")
}  // namespace

QStringList voice_module_candidates(const QString& program_dir) {
    const QDir dir(program_dir);
    return {dir.filePath(QLatin1String(kVoiceModuleName)),
            QDir::cleanPath(dir.filePath(QStringLiteral(ABACOR_VOICE_MODULE_DIR "/") +
                                         QLatin1String(kVoiceModuleName)))};
}

std::unique_ptr<PromptStarter> load_prompt_player() {
    using Create = PromptStarter* (*)();
    // Loaded for the rest of the process: the player's code must outlive the player.
    static QLibrary* const module = [] {
        auto* found = new QLibrary;
        for (const QString& path :
             voice_module_candidates(QCoreApplication::applicationDirPath())) {
            found->setFileName(path);
            if (found->load()) break;
        }
        // The keys still work, silently: said once where a user or a packager looks.
        if (!found->isLoaded())
            qCWarning(voice_log, "the voice module could not be loaded: %s",
                      qUtf8Printable(found->errorString()));
        return found;
    }();
    auto create = reinterpret_cast<Create>(module->resolve("abacor_create_prompt_player"));
    if (create == nullptr) return nullptr;
    return std::unique_ptr<PromptStarter>(create());
}

}  // namespace abacor
