#pragma once
// Sound out of the speakers: an SDL audio device whose callback (on SDL's audio thread) asks
// the mixer for the next block. Only the windowed game links this; headless runs stay silent.

#include <memory>
#include <string>

#include "platform/core/Result.h"

namespace laga {

class AudioMixer;

class SdlAudioOutput {
public:
    /// Opens the default output device for `mixer` (which must outlive this). Fails, saying
    /// why, when there is no device; the game then runs silent.
    static Result<std::unique_ptr<SdlAudioOutput>> open(AudioMixer& mixer);
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    /// Samples per second of the device.
    [[nodiscard]] int sampleRate() const { return sampleRate_; }

private:
    SdlAudioOutput() = default;
    static void callback(void* self, unsigned char* stream, int bytes);

    AudioMixer* mixer_ = nullptr;
    unsigned device_ = 0;
    int sampleRate_ = 44100;
};

}  // namespace laga
