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

    if (sink_ && (sink_->format() != *format || sink_->error() != QAudio::NoError))
        sink_.reset();  // a changed format, or a server that went away: open afresh
    if (!sink_) {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return;
        sink_ = std::make_unique<QAudioSink>(device, *format);
    }

    reader_ = std::make_unique<QBuffer>();
    reader_->setData(QByteArray::fromRawData(PromptBuffer_.constData() + layout->data_offset,
                                             layout->data_size));
    reader_->open(QIODevice::ReadOnly);
    sink_->start(reader_.get());
}

}  // namespace abacor
