#pragma once
// The mixer that a sound backend drives. The app owns one `AudioMixer` and provides it as a
// service; each scene's `AudioWorld` publishes what plays to it once per frame.
//
// Threads:
//  - `publish` and `clear` are called on the game thread (by `AudioWorld`, late in each frame).
//  - `mix` is called on the audio thread (the backend's callback), or by a test. It never waits
//    on the game thread for longer than a swap of two vectors under a mutex.
//  - `setVolume` and `volume` may be called from any thread.
// A silent backend is simply one that never calls `mix`.

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace laga {

class AudioWorld;

/// One sound that plays, as the game thread saw it at the end of a frame.
struct MixVoice {
    uint64_t id = 0;      ///< one start of one source; a new id is a new start (cuts the old off)
    AudioClip clip;       ///< the clip it plays; never null in a published snapshot
    double position = 0;  ///< seconds into the clip when published; used only when the voice is new
    float volume = 1;     ///< 0..1, the source's volume
    bool loop = false;    ///< wraps at the clip's end instead of falling silent
    AudioKind kind = AudioKind::Effects;
};

class AudioMixer {
public:
    AudioMixer();

    /// Volume of a group, 0..1 (1 by default). Any thread.
    void setVolume(AudioKind kind, float volume);
    [[nodiscard]] float volume(AudioKind kind) const;

    /// Game thread: replaces the snapshot with the sources `world` has playing.
    void publish(const AudioWorld& world);
    /// Game thread: replaces the snapshot with `voices` (tools and tests).
    void publish(std::span<const MixVoice> voices);
    /// Game thread: nothing plays any more (the scene that published is gone).
    void clear();

    /// Audio thread: writes (does not add) `stereoOut.size() / 2` interleaved left/right frames
    /// at `sampleRate` frames per second, from the latest snapshot. Each voice keeps its own
    /// position from call to call; a voice that left the snapshot is cut off, a new one starts
    /// at its published position. Clips are resampled linearly; the sum is clamped to -1..1.
    void mix(std::span<float> stereoOut, int sampleRate);

    /// Audio thread: the voices the last `mix` knew of (ended non-looping ones included).
    [[nodiscard]] std::size_t voiceCount() const { return cursors_.size(); }

private:
    struct Cursor {
        uint64_t id = 0;
        AudioClip clip;
        double position = 0;  // in clip samples
        bool ended = false;   // a non-looping voice ran past its end; silent until it leaves
    };
    void swapIn(std::vector<MixVoice>& staged);
    void takeSnapshot();

    // game thread
    std::vector<MixVoice> staging_;
    // shared, under mutex_
    std::mutex mutex_;
    std::vector<MixVoice> pending_;
    bool fresh_ = false;
    // audio thread
    std::vector<MixVoice> snapshot_;
    std::vector<Cursor> cursors_;
    std::vector<Cursor> nextCursors_;
    // any thread
    std::array<std::atomic<float>, 2> volumes_;
};

}  // namespace laga
