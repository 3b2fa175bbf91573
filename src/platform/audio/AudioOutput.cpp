/*
 * Mixes the playing sounds into a stereo buffer, with the game thread and the audio thread sharing
 * only a short lock. Each publish fills staging_ and swaps it into pending_; mix swaps pending_
 * into snapshot_ when something fresh is there. Cursors belong to the audio thread and carry each
 * voice's position across snapshots, so a new publish does not restart a sound. Group volumes
 * bypass the snapshots as atomics.
 */
#include "platform/audio/AudioOutput.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioWorld.h"

namespace laga {

AudioMixer::AudioMixer() {
    for (auto& v : volumes_) v.store(1.0f, std::memory_order_relaxed);
}

void AudioMixer::setVolume(AudioKind kind, float volume) {
    volumes_[static_cast<std::size_t>(kind)].store(std::clamp(volume, 0.0f, 1.0f),
                                                   std::memory_order_relaxed);
}

float AudioMixer::volume(AudioKind kind) const {
    return volumes_[static_cast<std::size_t>(kind)].load(std::memory_order_relaxed);
}

void AudioMixer::publish(const AudioWorld& world) {
    staging_.clear();
    for (const AudioSource* s : world.playing()) {
        // Keeps the rule that a published voice has a clip; the audio thread dereferences it
        // without a test.
        if (!s->playingClip()) continue;
        staging_.push_back({.id = s->playId(),
                            .clip = s->playingClip(),
                            .position = s->playbackTime(),
                            .volume = std::clamp(s->volume, 0.0f, 1.0f),
                            .loop = s->loop,
                            .kind = s->kind});
    }
    swapIn(staging_);
}

void AudioMixer::publish(std::span<const MixVoice> voices) {
    staging_.clear();
    for (const auto& v : voices)
        if (v.clip) staging_.push_back(v);
    swapIn(staging_);
}

void AudioMixer::clear() {
    staging_.clear();
    swapIn(staging_);
}

void AudioMixer::swapIn(std::vector<MixVoice>& staged) {
    {
        std::lock_guard lock(mutex_);
        // If mix has not taken the previous snapshot yet, it is replaced unheard: only the latest
        // state matters.
        pending_.swap(staged);
        fresh_ = true;
    }
    // `staged` now holds an older snapshot; its clips are released here, on the game thread.
    staged.clear();
}

void AudioMixer::takeSnapshot() {
    {
        std::lock_guard lock(mutex_);
        if (!fresh_) return;
        // The old snapshot goes back through pending_, so the game thread clears it at its next
        // publish.
        snapshot_.swap(pending_);
        fresh_ = false;
    }
    // Keep the position of every voice that goes on; start new ones where the game put them.
    nextCursors_.clear();
    for (const auto& v : snapshot_) {
        auto it = std::find_if(cursors_.begin(), cursors_.end(),
                               [&](const Cursor& c) { return c.id == v.id && c.clip == v.clip; });
        // A continuing voice ignores its published position, which moves in whole frames and would
        // make the sound jump. A new one converts seconds to samples: 0.5 s at 44100 gives 22050.
        if (it != cursors_.end())
            nextCursors_.push_back(std::move(*it));
        else
            nextCursors_.push_back({.id = v.id,
                                    .clip = v.clip,
                                    .position = std::max(0.0, v.position) * v.clip->sampleRate});
    }
    cursors_.swap(nextCursors_);
    nextCursors_.clear();
}

void AudioMixer::mix(std::span<float> stereoOut, int sampleRate) {
    // Done before any return, so a call with nothing to play yields silence and not old buffer
    // contents.
    std::fill(stereoOut.begin(), stereoOut.end(), 0.0f);
    takeSnapshot();
    if (sampleRate <= 0) return;
    const std::size_t frames = stereoOut.size() / 2;
    // After takeSnapshot, cursors_[i] belongs to snapshot_[i].
    for (std::size_t i = 0; i < cursors_.size(); ++i) {
        Cursor& c = cursors_[i];
        const MixVoice& v = snapshot_[i];
        const std::vector<float>& samples = c.clip->samples;
        const std::size_t n = samples.size();
        if (c.ended || n == 0 || c.clip->sampleRate <= 0) continue;
        const float gain = v.volume * volume(v.kind);
        // Clip samples to advance per output frame: a 22050 clip on a 44100 output moves by 0.5.
        const double step = static_cast<double>(c.clip->sampleRate) / sampleRate;
        const double end = static_cast<double>(n);
        if (v.loop) c.position = std::fmod(c.position, end);
        for (std::size_t f = 0; f < frames; ++f) {
            if (c.position >= end) {
                if (!v.loop) {
                    // The cursor stays, marked, while the voice remains published; dropping it
                    // would make the next snapshot start the sound again.
                    c.ended = true;
                    break;
                }
                // A remainder, not one subtraction, because a step can exceed a very short clip:
                // position 9 in 4 samples gives 1.
                c.position = std::fmod(c.position, end);
            }
            const auto index = static_cast<std::size_t>(c.position);
            const auto frac = static_cast<float>(c.position - static_cast<double>(index));
            const float a = samples[index];
            // The last sample blends into the first for a loop, which avoids a click at the seam,
            // and into silence otherwise. At position 2.25 with neighbours 0.4 and 0.8 the value
            // is 0.5 before gain.
            const float b = index + 1 < n ? samples[index + 1] : (v.loop ? samples[0] : 0.0f);
            const float s = (a + (b - a) * frac) * gain;
            stereoOut[2 * f] += s;
            stereoOut[2 * f + 1] += s;
            c.position += step;
        }
    }
    // Clamped once after all voices are added, so 0.8 and 0.7 together give 1, and a later
    // negative voice can still bring the sum back into range.
    for (float& s : stereoOut) s = std::clamp(s, -1.0f, 1.0f);
}

}  // namespace laga
