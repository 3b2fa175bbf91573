#pragma once
// A sound source on a scene object: plays one clip at a time. Starting it again cuts the sound
// that plays off and starts from the beginning; disabling the source or deactivating its object
// silences it. Playback time follows the game clock (one frame's `dt` per frame, advanced by
// the scene's `AudioWorld`), so headless runs decide "is playing" the same way every time.

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace laga {

class AudioWorld;

class AudioSource : public Component {
    LAGA_COMPONENT(AudioSource)
public:
    AudioSource() = default;
    ~AudioSource() override;

    AudioClip clip;       ///< what `play` starts; a change takes effect at the next `play`
    bool loop = false;    ///< starts again at the end instead of stopping
    float volume = 1.0f;  ///< 0..1, read by the mixer every frame
    AudioKind kind = AudioKind::Effects;  ///< the mixer's volume group
    /// Plays whenever the source becomes enabled: when its object is made or activated, or when
    /// the source itself is enabled (a looping footstep source switched on and off).
    bool playOnAwake = false;

    /// Starts `clip` from its beginning, cutting off whatever this source played, and emits the
    /// scene event {"sound", object, clip name}. Does nothing without a clip, or when the
    /// source is disabled or its object inactive.
    void play();
    /// Silences the source at once; nothing if it is not playing.
    void stop();
    /// True from `play` until `stop`, the clip's end (unless looping) or disabling.
    [[nodiscard]] bool isPlaying() const { return world_ != nullptr; }
    /// Seconds into the clip that plays: 0 at `play`, wrapped into the clip for a loop; 0 when
    /// stopped.
    [[nodiscard]] float playbackTime() const;
    /// The clip that plays (captured by `play`), or null when stopped.
    [[nodiscard]] const AudioClip& playingClip() const { return playing_; }
    /// Grows by one on every `play` in the process; tells the mixer one start from the next.
    [[nodiscard]] uint64_t playId() const { return playId_; }

    void onEnable() override;
    void onDisable() override;
    /// clip (name, read only), playing (writing starts or stops), loop, volume.
    void reflect(FieldVisitor& v) override;

private:
    friend class AudioWorld;
    AudioWorld* world_ = nullptr;  // set while playing; cleared by the world when it goes first
    AudioClip playing_;
    double time_ = 0;       // seconds into the clip (wrapped each frame for a loop)
    long startFrame_ = -1;  // the frame of `play`; the clock starts at that frame's end
    uint64_t playId_ = 0;
};

}  // namespace laga
