/*
 * Renders short mono sounds into float vectors and shapes them in place. tone, noise and silence
 * each size their buffer with samplesFor, then envelope, decay, the two filters and the gain
 * functions rewrite the samples a caller already holds. mixInto and concat combine such buffers,
 * and makeClip moves the finished one into a shared clip. No state is kept between calls apart
 * from a sine table that is built once and then only read, so oscillator phase and filter memory
 * start afresh in each call.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace laga::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// sin(2π·phase) for phase in 0..1, from a table with linear interpolation (error below 1e-6);
/// several times faster than std::sin, which matters for a library made at start.
float sineAt(double phase) {
    // The table has one entry more than kSize so that i + 1 is still valid at i = 4095. The phase
    // must therefore stay below 1, which tone ensures by wrapping it. A phase of 0.25 gives x =
    // 1024 and reads the peak entry exactly.
    constexpr int kSize = 4096;
    static const std::vector<float> table = [] {
        std::vector<float> t(kSize + 1);
        for (int i = 0; i <= kSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
        return t;
    }();
    const double x = phase * kSize;
    const auto i = static_cast<int>(x);
    const auto frac = static_cast<float>(x - i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// Saw climbs from -1 at phase 0 towards 1. Triangle starts at -1, crosses 0 at phase 0.25, peaks
// at 1 at phase 0.5 and falls back.
float waveAt(Wave wave, double phase) {  // phase in cycles, 0..1
    switch (wave) {
        case Wave::Sine:
            return sineAt(phase);
        case Wave::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw:
            return static_cast<float>(2.0 * phase - 1.0);
        case Wave::Triangle:
            return static_cast<float>(1.0 - 4.0 * std::abs(phase - 0.5));
    }
    return 0;
}

/// Cutoff `from` Hz at the first sample gliding geometrically to `to` Hz at the last.
float cutoffAt(float from, float to, std::size_t i, std::size_t n) {
    // Without an end cutoff there is nothing to glide to, and with fewer than two samples n - 1
    // below could not serve as a divisor. Halfway through a glide from 8000 to 500 Hz the result
    // is 2000 Hz, the geometric mean.
    if (to <= 0 || n < 2) return from;
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    return from * std::pow(to / from, t);
}

float onePoleCoefficient(float cutoffHz, int sampleRate) {
    // Keeps the cutoff just under half the sample rate, at most 21609 Hz for 44100, so the
    // coefficient stays between 0 and 1. A cutoff of 1000 Hz at that rate gives about 0.133.
    const double c = std::clamp(static_cast<double>(cutoffHz), 1.0, sampleRate * 0.49);
    return static_cast<float>(1.0 - std::exp(-kTwoPi * c / sampleRate));
}

// Shared by lowPass and highPass. A non-positive cutoff or sample rate leaves the samples as they
// are.
void filter(std::span<float> samples, float cutoffHz, int sampleRate, float endCutoffHz,
            bool high) {
    if (sampleRate <= 0 || cutoffHz <= 0) return;
    const std::size_t n = samples.size();
    const bool glides = endCutoffHz > 0 && endCutoffHz != cutoffHz;
    float a = onePoleCoefficient(cutoffHz, sampleRate);
    float y = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // The coefficient is refreshed every 32 samples; a glide is slow next to that.
        if (glides && i % 32 == 0)
            a = onePoleCoefficient(cutoffAt(cutoffHz, endCutoffHz, i, n), sampleRate);
        // y moves the fraction `a` of the way towards the input, and must be updated before the
        // sample is overwritten, since the filter works in place. The high-pass output is what
        // remains of the input once y is taken away.
        y += a * (samples[i] - y);
        samples[i] = high ? samples[i] - y : y;
    }
}

}  // namespace

std::size_t samplesFor(float seconds, int sampleRate) {
    if (seconds <= 0 || sampleRate <= 0) return 0;
    // Rounds instead of truncating: 0.2 seconds at 44100 gives 8820 samples even though 0.2 has no
    // exact float form.
    return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * sampleRate));
}

std::vector<float> tone(const Tone& t, int sampleRate) {
    const std::size_t n = samplesFor(t.seconds, sampleRate);
    std::vector<float> out(n);
    // A negative frequency counts as 0. The phase then never moves and `step` stays 1, so an end
    // frequency has no effect.
    const double f0 = std::max(0.0f, t.frequency);
    const double f1 = t.endFrequency > 0 ? t.endFrequency : f0;
    // A geometric glide: the phase increment is multiplied by the same factor every sample.
    const double step = f0 > 0 && n > 1 ? std::pow(f1 / f0, 1.0 / static_cast<double>(n - 1)) : 1.0;
    // Generic over the waveform so that the switch below picks it once per note, not once per
    // sample.
    auto run = [&](auto wave) {
        double increment = f0 / sampleRate;  // cycles per sample
        double phase = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // The sample is taken before the phase advances, so each note starts at phase 0. The
            // increment has been multiplied n - 1 times when the last sample is reached, which
            // brings it to f1 / sampleRate.
            out[i] = t.amplitude * wave(phase);
            phase += increment;
            while (phase >= 1.0) phase -= 1.0;
            increment *= step;
        }
    };
    switch (t.wave) {
        case Wave::Sine:
            run([](double p) { return sineAt(p); });
            break;
        case Wave::Square:
            run([](double p) { return waveAt(Wave::Square, p); });
            break;
        case Wave::Saw:
            run([](double p) { return waveAt(Wave::Saw, p); });
            break;
        case Wave::Triangle:
            run([](double p) { return waveAt(Wave::Triangle, p); });
            break;
    }
    return out;
}

std::vector<float> noise(const Noise& settings, int sampleRate) {
    const std::size_t n = samplesFor(settings.seconds, sampleRate);
    std::vector<float> out(n);
    // A zero state would stay zero through every xorshift step and yield a constant, hence the
    // replacement by 1.
    uint32_t state = settings.seed ? settings.seed : 1u;
    for (auto& s : out) {
        // xorshift32: the same sequence on every platform and library.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The top 24 bits fit a float exactly and map to -1 up to just below 1. Seed 1 gives state
        // 270369 first, so 1056 / 8388608 - 1, about -0.99987.
        s = settings.amplitude * (static_cast<float>(state >> 8) / 8388608.0f - 1.0f);
    }
    return out;
}

std::vector<float> silence(float seconds, int sampleRate) {
    return std::vector<float>(samplesFor(seconds, sampleRate), 0.0f);
}

void envelope(std::span<float> samples, const Adsr& adsr, int sampleRate) {
    if (sampleRate <= 0) return;
    const std::size_t n = samples.size();
    const double rate = sampleRate;
    const double attack = std::max(0.0, adsr.attack * rate);
    const double decayLen = std::max(0.0, adsr.decay * rate);
    const double release = std::max(0.0, adsr.release * rate);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i);
        double level;
        // A stage of zero length is never entered, because its comparison fails, so the divisions
        // by attack and decayLen cannot divide by zero.
        if (t < attack)
            level = t / attack;
        else if (t < attack + decayLen)
            level = 1.0 - (1.0 - adsr.sustain) * ((t - attack) / decayLen);
        else
            level = adsr.sustain;
        const double left = static_cast<double>(n - i);
        // The release scales whatever level the earlier stages gave, so a buffer too short to
        // reach the sustain still fades out. The last sample has left = 1 and keeps 1 / release of
        // its level, not exactly 0.
        if (release > 0 && left < release) level *= left / release;
        samples[i] *= static_cast<float>(level);
    }
}

void decay(std::span<float> samples, float seconds, int sampleRate) {
    if (seconds <= 0 || sampleRate <= 0) return;
    // ln(1000) = 6.9: -60 dB after `seconds`.
    const float k =
        std::exp(static_cast<float>(-6.907755 / (static_cast<double>(seconds) * sampleRate)));
    // The first sample passes unchanged. Each later one is scaled by one more factor of k, and the
    // fall continues past `seconds` if the buffer is longer.
    float level = 1;
    for (auto& s : samples) {
        s *= level;
        level *= k;
    }
}

void lowPass(std::span<float> samples, float cutoffHz, int sampleRate, float endCutoffHz) {
    filter(samples, cutoffHz, sampleRate, endCutoffHz, false);
}

void highPass(std::span<float> samples, float cutoffHz, int sampleRate, float endCutoffHz) {
    filter(samples, cutoffHz, sampleRate, endCutoffHz, true);
}

void gain(std::span<float> samples, float factor) {
    for (auto& s : samples) s *= factor;
}

void normalize(std::span<float> samples, float peak) {
    float largest = 0;
    for (float s : samples) largest = std::max(largest, std::abs(s));
    // Skipped for empty or all-zero buffers, where the division would have no finite result. A
    // largest magnitude of 0.45 with a peak of 0.9 doubles every sample.
    if (largest > 0) gain(samples, peak / largest);
}

void mixInto(std::vector<float>& dst, std::span<const float> src, std::size_t offset, float g,
             bool wrap) {
    // Returns before any resize, so an empty source never lengthens `dst`, whatever the offset.
    if (src.empty()) return;
    // With 100 samples in `dst`, an offset of 90 and 20 in `src`, the first ten land on 90..99 and
    // the rest on 0..9. An empty `dst` has no length to fold into, so it grows as it does without
    // `wrap`.
    if (wrap && !dst.empty()) {
        const std::size_t n = dst.size();
        for (std::size_t i = 0; i < src.size(); ++i) dst[(offset + i) % n] += src[i] * g;
        return;
    }
    // Growing may move the storage of `dst`, so `src` must not be a view into it.
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * g;
}

std::vector<float> concat(std::span<const std::vector<float>> parts) {
    std::size_t total = 0;
    for (const auto& p : parts) total += p.size();
    std::vector<float> out;
    out.reserve(total);
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The rate is stored as given and nothing is resampled, so it must be the one the samples were
// made with.
AudioClip makeClip(std::string name, std::vector<float> samples, int sampleRate) {
    auto data = std::make_shared<AudioClipData>();
    data->name = std::move(name);
    data->sampleRate = sampleRate;
    data->samples = std::move(samples);
    return data;
}

}  // namespace laga::synth
