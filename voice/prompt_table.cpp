#include "voice/prompt_table.h"

#include <QFile>
#include <QString>
#include <algorithm>
#include <cctype>
#include <mutex>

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
    static const std::vector<PromptEntry> entries = {
        {"WAV_0", "WAVE"},
        {"WAV_1", "WAVE"},
        {"WAV_2", "WAVE"},
        {"WAV_3", "WAVE"},
        {"WAV_4", "WAVE"},
        {"WAV_5", "WAVE"},
        {"WAV_6", "WAVE"},
        {"WAV_7", "WAVE"},
        {"WAV_8", "WAVE"},
        {"WAV_9", "WAVE"},
        {"WAV_00", "WAVE"},
        {"WAV_DIAN", "WAVE"},
        {"WAV_FU", "WAVE"},
        {"WAV_JIA", "WAVE"},
        {"WAV_JIAN", "WAVE"},
        {"WAV_CHEN", "WAVE"},
        {"WAV_CHU", "WAVE"},
        {"WAV_DENGYU", "WAVE"},
        {"WAV_KF", "WAVE"},
        {"WAV_TUIGE", "WAVE"},
        {"WAV_QINGCHU", "WAVE"},
        {"WAV_QUANBU", "WAVE"},
        {"WAV_YUYIN", "WAVE"},
        // The units of a result read aloud.
        {"WAV_SHI", "WAVE"},
        {"WAV_BAI", "WAVE"},
        {"WAV_QIAN", "WAVE"},
        {"WAV_WAN", "WAVE"},
        {"WAV_YI", "WAVE"},
    };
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

    // Files are stored under the lower-case name.
    QString path =
        QStringLiteral(":/abacor/voice/prompts/") +
        QString::fromLatin1(found->name.data(), static_cast<qsizetype>(found->name.size()))
            .toLower() +
        QStringLiteral(".wav");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

}  // namespace abacor
