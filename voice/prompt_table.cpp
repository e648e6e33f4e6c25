#include "voice/prompt_table.h"

#include <QFile>
#include <QString>
#include <algorithm>
#include <cctype>
#include <mutex>

#include "voice/prompt_names.h"

// The resources live in a static library: naming their init function keeps the linker from
// dropping them. Q_INIT_RESOURCE must be used outside any namespace.
static void register_prompt_resources() {
    Q_INIT_RESOURCE(abacor_prompts);
}

namespace abacor {
namespace {

bool same_letters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

const std::vector<PromptEntry>& prompt_entries() {
    static const std::vector<PromptEntry> entries = [] {
        std::vector<PromptEntry> all;
        for (const std::string_view name : prompt_names::kAll) all.push_back({name, "WAVE"});
        return all;
    }();
    return entries;
}

QByteArray load_prompt(std::string_view name, std::string_view type) {
    static std::once_flag registered;
    std::call_once(registered, register_prompt_resources);

    const auto& entries = prompt_entries();
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const PromptEntry& e) {
        return same_letters(e.name, name) && same_letters(e.type, type);
    });
    if (found == entries.end()) return {};

    QString path =
        QStringLiteral(":/abacor/voice/prompts/") +
        QString::fromLatin1(found->name.data(), static_cast<qsizetype>(found->name.size())) +
        QStringLiteral(".wav");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

}  // namespace abacor
