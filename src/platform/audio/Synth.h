#pragma once
// Small sound-synthesis helpers for making clips in code: oscillators with a frequency glide,
// noise, envelopes, one-pole filters, mixing and joining. Every function is deterministic:
// the same arguments give the same samples (noise draws from its own seeded generator).
// Samples are mono floats, nominally -1..1; nothing here clips.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace laga::synth {

/// The sample rate the helpers use unless told otherwise.
inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Saw, Triangle };

/// An oscillator note. The frequency glides geometrically from `frequency` to `endFrequency`.
struct Tone {
    Wave wave = Wave::Sine;
    float frequency = 440;   ///< Hz at the start
    float endFrequency = 0;  ///< Hz at the end; 0 keeps `frequency`
    float seconds = 0.2f;    ///< length
    float amplitude = 1;     ///< peak, usually 0..1
};
/// The samples of `tone`.
std::vector<float> tone(const Tone& tone, int sampleRate = kSampleRate);

/// White noise.
struct Noise {
    float seconds = 0.2f;  ///< length
    float amplitude = 1;   ///< peak, usually 0..1
    uint32_t seed = 1;     ///< same seed, same noise; 0 is treated as 1
};
/// The samples of `noise`.
std::vector<float> noise(const Noise& noise, int sampleRate = kSampleRate);

/// Silence of `seconds`.
std::vector<float> silence(float seconds, int sampleRate = kSampleRate);

/// Attack, decay, sustain, release: times in seconds, `sustain` a level 0..1.
struct Adsr {
    float attack = 0.005f;  ///< seconds from 0 to full
    float decay = 0.05f;    ///< seconds from full down to `sustain`
    float sustain = 0.6f;   ///< level held after the decay
    float release = 0.05f;  ///< seconds of fade that end at the end of the buffer
};
/// Multiplies `samples` by the envelope; the release ends with the buffer.
void envelope(std::span<float> samples, const Adsr& adsr, int sampleRate = kSampleRate);
/// Multiplies `samples` by an exponential fall that reaches -60 dB after `seconds`.
void decay(std::span<float> samples, float seconds, int sampleRate = kSampleRate);

/// One-pole low-pass filter in place; the cutoff (Hz) glides to `endCutoffHz` when it is > 0.
void lowPass(std::span<float> samples, float cutoffHz, int sampleRate = kSampleRate,
             float endCutoffHz = 0);
/// One-pole high-pass filter in place (the input minus its low-passed self).
void highPass(std::span<float> samples, float cutoffHz, int sampleRate = kSampleRate,
              float endCutoffHz = 0);

/// Multiplies every sample by `factor`.
void gain(std::span<float> samples, float factor);
/// Scales so the largest magnitude is `peak`; an all-zero buffer stays zero.
void normalize(std::span<float> samples, float peak = 0.9f);

/// Adds `src × gain` into `dst` starting at sample `offset`. Past the end of `dst` the buffer
/// grows, or with `wrap` the samples fold back to its start (seamless loops).
void mixInto(std::vector<float>& dst, std::span<const float> src, std::size_t offset,
             float gain = 1, bool wrap = false);
/// Sample count of `seconds` at `sampleRate`, rounded to the nearest sample.
std::size_t samplesFor(float seconds, int sampleRate = kSampleRate);
/// `parts` one after another.
std::vector<float> concat(std::span<const std::vector<float>> parts);

/// Wraps `samples` into a shared clip called `name`.
AudioClip makeClip(std::string name, std::vector<float> samples, int sampleRate = kSampleRate);

}  // namespace laga::synth
