// Plays the prompts the voice rule lets through: one at a time, from memory, never waiting.
#pragma once

#include <QByteArray>
#include <memory>
#include <string_view>
#include <vector>

#include "voice/voice_switch.h"

class QAudioDevice;
class QAudioSink;
class QBuffer;

namespace abacor {

class PromptPlayer : public PromptStarter {
  public:
    PromptPlayer();  // opens no audio device: that waits for the first prompt that plays
    ~PromptPlayer() override;
    PromptPlayer(const PromptPlayer&) = delete;
    PromptPlayer& operator=(const PromptPlayer&) = delete;

    // Copies the recording into a new PromptBuffer, stops the prompt still sounding, then
    // plays the new one asynchronously. Unknown names and every failure are silent.
    void start_prompt(std::string_view name, std::string_view type) override;
    // The recordings joined into one PromptBuffer (a RIFF file of their common format) with the
    // same short silence between each two, played as one prompt. A name the table lacks, or
    // a recording of another format, is left out.
    void start_prompts(const std::vector<std::string_view>& names, std::string_view type) override;

    // The whole recording of the prompt last started (empty before the first).
    const QByteArray& PromptBuffer() const noexcept { return PromptBuffer_; }
    // Whether an audio output has been opened yet.
    bool has_audio_output() const noexcept { return device_ != nullptr; }

    // The silence between two joined prompts.
    static constexpr int kJoinGapMilliseconds = 40;

  private:
    void stop_sounding();
    void play(QByteArray recording);

    QByteArray PromptBuffer_;
    // Reads the samples straight out of PromptBuffer_, so it must go before the buffer does.
    std::unique_ptr<QBuffer> reader_;
    std::unique_ptr<QAudioDevice> device_;  // found on the first prompt that plays
    std::unique_ptr<QAudioSink> sink_;
};

}  // namespace abacor
