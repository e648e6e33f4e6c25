#include "voice/prompt_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <algorithm>
#include <cstdint>
#include <optional>

#include "voice/prompt_table.h"
#include "voice/wave_layout.h"

namespace abacor {
namespace {

std::optional<QAudioFormat> format_of(const WaveLayout& layout) {
    if (layout.bits_per_sample != 16 || layout.channels == 0 || layout.sample_rate == 0) return {};
    QAudioFormat format;
    format.setSampleRate(static_cast<int>(layout.sample_rate));
    format.setChannelCount(layout.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

void append_le(QByteArray& bytes, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A plain PCM RIFF file around `samples`.
QByteArray wave_file(const WaveLayout& format, const QByteArray& samples) {
    const auto block = static_cast<std::uint32_t>(format.channels * format.bits_per_sample / 8);
    const auto size = static_cast<std::uint32_t>(samples.size());
    QByteArray file;
    file.reserve(44 + samples.size());
    file.append("RIFF", 4);
    append_le(file, 36 + size, 4);
    file.append("WAVEfmt ", 8);
    append_le(file, 16, 4);
    append_le(file, 1, 2);
    append_le(file, format.channels, 2);
    append_le(file, format.sample_rate, 4);
    append_le(file, format.sample_rate * block, 4);
    append_le(file, block, 2);
    append_le(file, format.bits_per_sample, 2);
    file.append("data", 4);
    append_le(file, size, 4);
    file.append(samples);
    return file;
}

}  // namespace

PromptPlayer::PromptPlayer() = default;

PromptPlayer::~PromptPlayer() {
    stop_sounding();
}

void PromptPlayer::stop_sounding() {
    if (sink_) sink_->stop();
    sink_.reset();
    reader_.reset();
}

void PromptPlayer::start_prompt(std::string_view name, std::string_view type) {
    play(load_prompt(name, type));
}

void PromptPlayer::start_prompts(const std::vector<std::string_view>& names,
                                 std::string_view type) {
    std::optional<WaveLayout> format;
    QByteArray samples;
    for (const std::string_view name : names) {
        const QByteArray recording = load_prompt(name, type);
        const auto layout = read_wave_layout(recording);
        if (!layout) continue;
        if (!format) {
            format = layout;
        } else if (layout->channels != format->channels ||
                   layout->sample_rate != format->sample_rate ||
                   layout->bits_per_sample != format->bits_per_sample) {
            continue;
        }
        if (!samples.isEmpty()) {
            // Every recording fades in and out, so silence between them joins without a click.
            const auto gap = static_cast<qsizetype>(format->sample_rate) * kJoinGapMilliseconds /
                             1000 * format->channels * (format->bits_per_sample / 8);
            samples.append(gap, '\0');
        }
        // Whole frames only, so the next recording starts on a sample.
        const qsizetype frame = std::max(1, format->channels * format->bits_per_sample / 8);
        samples.append(recording.constData() + layout->data_offset,
                       layout->data_size - layout->data_size % frame);
    }
    if (!format) return;
    play(wave_file(*format, samples));
}

namespace {
Q_LOGGING_CATEGORY(voice_log, "abacor.voice")

// Said once a run: a key pressed a thousand times is not a thousand warnings.
void warn_once(bool& said, const char* what) {
    if (std::exchange(said, true)) return;
    qCWarning(voice_log, "%s", what);
}
bool bad_recording_said = false;
bool no_output_said = false;
bool sink_failed_said = false;
}  // namespace

void PromptPlayer::play(QByteArray recording) {
    const auto layout = read_wave_layout(recording);
    const auto format = layout ? format_of(*layout) : std::nullopt;
    if (!format) {
        warn_once(bad_recording_said, "a prompt could not be played: no readable recording");
        return;
    }

    // The old buffer may still be read by the sound system until its prompt is stopped.
    stop_sounding();
    PromptBuffer_ = std::move(recording);

    if (!device_) device_ = std::make_unique<QAudioDevice>(QMediaDevices::defaultAudioOutput());
    if (device_->isNull()) {
        device_.reset();  // no output now; a later prompt looks again
        warn_once(no_output_said, "prompts are not heard: no sound output");
        return;
    }
    // A fresh sink for every prompt: Qt 6.4's PulseAudio sink shrinks its buffer on each
    // restart until it stalls.
    sink_ = std::make_unique<QAudioSink>(*device_, *format);
    reader_ = std::make_unique<QBuffer>();
    reader_->setData(QByteArray::fromRawData(PromptBuffer_.constData() + layout->data_offset,
                                             layout->data_size));
    reader_->open(QIODevice::ReadOnly);
    sink_->start(reader_.get());
    if (sink_->error() != QAudio::NoError && sink_->error() != QAudio::UnderrunError)
        warn_once(sink_failed_said, "a prompt could not be played: the sound output refused it");
}

}  // namespace abacor
