#include "voice/prompt_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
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
    QByteArray recording = load_prompt(name, type);
    if (recording.isEmpty()) return;
    const auto layout = read_wave_layout(recording);
    if (!layout) return;
    const auto format = format_of(*layout);
    if (!format) return;

    // The old buffer may still be read by the sound system until its prompt is stopped.
    stop_sounding();
    PromptBuffer_ = std::move(recording);

    if (!device_) device_ = std::make_unique<QAudioDevice>(QMediaDevices::defaultAudioOutput());
    if (device_->isNull()) {
        device_.reset();  // no output now; a later prompt looks again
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
}

}  // namespace abacor
