#include "platform/audio/AudioSource.h"

#include <atomic>
#include <cmath>

#include "platform/audio/AudioWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace laga {

namespace {
// Process-wide so that two scenes publishing to one mixer in turn never reuse an id.
std::atomic<uint64_t> gNextPlayId{1};
}  // namespace

AudioSource::~AudioSource() {
    if (world_) world_->remove(*this);
}

void AudioSource::play() {
    if (!clip || !isActiveAndEnabled()) return;
    AudioWorld& world = scene().system<AudioWorld>();
    if (world_) world_->remove(*this);  // a restart goes to the back, as a new start
    world.add(*this);
    playing_ = clip;
    time_ = 0;
    startFrame_ = clock().frameCount;
    playId_ = gNextPlayId.fetch_add(1, std::memory_order_relaxed);
    SceneEvents& events = scene().events();
    if (events.hasListeners()) events.emit({"sound", &gameObject(), playing_->name});
}

void AudioSource::stop() {
    if (world_) world_->remove(*this);
}

float AudioSource::playbackTime() const {
    if (!world_ || !playing_) return 0;
    const double length = playing_->length();
    if (loop && length > 0) return static_cast<float>(std::fmod(time_, length));
    return static_cast<float>(time_);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::reflect(FieldVisitor& v) {
    std::string clipName = clip ? clip->name : std::string();
    v.field("clip", clipName);  // a name cannot make a clip; writes are ignored
    bool playingNow = isPlaying();
    v.field("playing", playingNow);
    if (playingNow != isPlaying()) {
        if (playingNow)
            play();
        else
            stop();
    }
    v.field("loop", loop);
    v.field("volume", volume);
    reflectEnum(v, "kind", kind, kAudioKindNames);
    v.field("playOnAwake", playOnAwake);
}

}  // namespace laga
