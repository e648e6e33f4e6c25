// Finds the sounding parts of a recording and matches a known prompt within it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace abacor::soundcheck {

struct SoundPart {
    std::size_t first = 0;  // first sounding sample
    std::size_t end = 0;    // one past the last sounding sample
    double seconds(int rate) const { return static_cast<double>(end - first) / rate; }
};

// Parts where 5 ms frames rise above `level` (RMS); pauses shorter than `bridge_seconds`
// (inside a word) are bridged, blips shorter than 30 ms dropped.
std::vector<SoundPart> sounding_parts(const std::vector<std::int16_t>& samples, int rate,
                                      double level = 100.0, double bridge_seconds = 0.12);

struct Match {
    std::size_t at = 0;        // sample where the prompt best lines up
    double similarity = -1.0;  // correlation of the two loudness curves, -1 to 1
};

// Where `prompt` (same rate) lines up best with `samples`, trying starts from `from` to `to`.
Match find_prompt(const std::vector<std::int16_t>& samples, const std::vector<std::int16_t>& prompt,
                  int rate, std::size_t from, std::size_t to);

}  // namespace abacor::soundcheck
