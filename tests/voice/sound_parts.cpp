#include "tests/voice/sound_parts.h"

#include <algorithm>
#include <cmath>

namespace abacor::soundcheck {
namespace {

std::size_t frame_length(int rate) {
    return static_cast<std::size_t>(rate / 200);  // 5 ms
}

// RMS over `window` samples, taken every `hop` samples.
std::vector<double> loudness(const std::vector<std::int16_t>& samples, std::size_t window,
                             std::size_t hop) {
    std::vector<double> curve;
    for (std::size_t at = 0; at + window <= samples.size(); at += hop) {
        double sum = 0;
        for (std::size_t i = at; i < at + window; ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        curve.push_back(std::sqrt(sum / static_cast<double>(window)));
    }
    return curve;
}

double correlation(const std::vector<double>& a, std::size_t offset, const std::vector<double>& b) {
    const std::size_t n = b.size();
    double mean_a = 0, mean_b = 0;
    for (std::size_t i = 0; i < n; ++i) {
        mean_a += a[offset + i];
        mean_b += b[i];
    }
    mean_a /= static_cast<double>(n);
    mean_b /= static_cast<double>(n);
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = a[offset + i] - mean_a, y = b[i] - mean_b;
        ab += x * y;
        aa += x * x;
        bb += y * y;
    }
    return (aa > 0 && bb > 0) ? ab / std::sqrt(aa * bb) : -1.0;
}

}  // namespace

std::vector<SoundPart> sounding_parts(const std::vector<std::int16_t>& samples, int rate,
                                      double level, double bridge_seconds) {
    const std::size_t frame = frame_length(rate);
    const auto curve = loudness(samples, frame, frame);
    const auto bridge = static_cast<std::size_t>(bridge_seconds * rate);
    const auto shortest = static_cast<std::size_t>(0.03 * rate);

    std::vector<SoundPart> parts;
    for (std::size_t f = 0; f < curve.size(); ++f) {
        if (curve[f] <= level) continue;
        const std::size_t first = f * frame, end = (f + 1) * frame;
        if (!parts.empty() && first - parts.back().end < bridge)
            parts.back().end = end;
        else
            parts.push_back({first, end});
    }
    std::erase_if(parts, [&](const SoundPart& p) { return p.end - p.first < shortest; });
    return parts;
}

Match find_prompt(const std::vector<std::int16_t>& samples, const std::vector<std::int16_t>& prompt,
                  int rate, std::size_t from, std::size_t to) {
    // 10 ms loudness every millisecond: fine enough steps that the best start is not missed.
    const std::size_t window = 2 * frame_length(rate), hop = window / 10;
    const auto haystack = loudness(samples, window, hop);
    const auto needle = loudness(prompt, window, hop);
    Match best;
    if (needle.empty() || haystack.size() < needle.size()) return best;
    const std::size_t last = std::min(to / hop, haystack.size() - needle.size());
    for (std::size_t f = from / hop; f <= last; ++f) {
        const double c = correlation(haystack, f, needle);
        if (c > best.similarity) best = {f * hop, c};
    }
    return best;
}

}  // namespace abacor::soundcheck
