#pragma once
// The audio side of one scene: the list of sources that play, in the order they started.
// Late in each frame it advances their playback time by the frame's `dt`, stops the
// non-looping ones whose clip has ended, and publishes what plays to the app's `AudioMixer`
// service, when there is one. With no mixer the scene is silent but behaves the same. The
// mixer, when provided, must outlive the scene.

#include <span>
#include <vector>

#include "platform/core/Scene.h"

namespace laga {

class AudioSource;

class AudioWorld : public SceneSystem {
public:
    static constexpr std::string_view kSystemName = "AudioWorld";  ///< its rows in kSystemTable
    explicit AudioWorld(Scene& scene) : scene_(scene) {}
    ~AudioWorld() override;
    AudioWorld(const AudioWorld&) = delete;
    AudioWorld& operator=(const AudioWorld&) = delete;

    /// The sources that play, oldest start first. Game thread only.
    [[nodiscard]] std::span<AudioSource* const> playing() const { return playing_; }

    /// Frame step 9: advances playback by `dt` seconds and publishes to the mixer.
    void afterLateUpdate(float dt) override;

private:
    friend class AudioSource;
    void add(AudioSource& source);
    void remove(AudioSource& source);

    Scene& scene_;
    std::vector<AudioSource*> playing_;
    bool published_ = false;  // the mixer holds something of ours to clear on destruction
};

}  // namespace laga
