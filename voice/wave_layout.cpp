#include "voice/wave_layout.h"

#include <algorithm>
#include <cstring>

namespace abacor {
namespace {

std::uint32_t read_le(const QByteArray& bytes, qsizetype at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

bool tag_at(const QByteArray& bytes, qsizetype at, const char* tag) {
    return std::memcmp(bytes.constData() + at, tag, 4) == 0;
}

}  // namespace

std::optional<WaveLayout> read_wave_layout(const QByteArray& file) {
    if (file.size() < 12 || !tag_at(file, 0, "RIFF") || !tag_at(file, 8, "WAVE")) return {};
    WaveLayout layout;
    bool have_format = false;
    qsizetype at = 12;
    while (at + 8 <= file.size()) {
        const qsizetype size = read_le(file, at + 4, 4);
        const qsizetype body = at + 8;
        if (tag_at(file, at, "fmt ")) {
            if (size < 16 || body + 16 > file.size() || read_le(file, body, 2) != 1) return {};
            layout.channels = static_cast<std::uint16_t>(read_le(file, body + 2, 2));
            layout.sample_rate = read_le(file, body + 4, 4);
            layout.bits_per_sample = static_cast<std::uint16_t>(read_le(file, body + 14, 2));
            have_format = true;
        } else if (tag_at(file, at, "data")) {
            if (!have_format) return {};
            layout.data_offset = body;
            layout.data_size = std::min(size, file.size() - body);
            return layout;
        }
        at = body + size + (size & 1);  // chunks are padded to even length
    }
    return {};
}

}  // namespace abacor
