// Where the samples of a RIFF/WAVE recording are and how to play them.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace abacor {

struct WaveLayout {
    std::uint16_t channels = 0;
    std::uint32_t sample_rate = 0;
    std::uint16_t bits_per_sample = 0;
    qsizetype data_offset = 0;  // first byte of the samples within the file
    qsizetype data_size = 0;    // clipped to what the file really holds
};

// Walks the chunks of a PCM RIFF/WAVE file; nothing for anything else (broken, not PCM).
std::optional<WaveLayout> read_wave_layout(const QByteArray& file);

}  // namespace abacor
