#include "platform/audio/AudioWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"

namespace laga {

AudioWorld::~AudioWorld() {
    // The scene drops its systems before its objects: let the sources know we are gone.
    for (auto* s : playing_) {
        s->world_ = nullptr;
        s->playing_.reset();
    }
    if (published_)
        if (auto* mixer = scene_.service<AudioMixer>()) mixer->clear();
}

void AudioWorld::add(AudioSource& source) {
    source.world_ = this;
    playing_.push_back(&source);
}

void AudioWorld::remove(AudioSource& source) {
    std::erase(playing_, &source);
    source.world_ = nullptr;
    source.playing_.reset();
    source.time_ = 0;
}

void AudioWorld::afterLateUpdate(float dt) {
    const long frame = scene_.clock().frameCount;
    // Nothing here calls out of the audio layer, so the list cannot change under the walk
    // except through the removals this loop makes itself.
    std::erase_if(playing_, [&](AudioSource* s) {
        if (s->startFrame_ == frame) return false;  // started this frame: its clock runs from now
        s->time_ += dt;
        const double length = s->playing_->length();
        if (s->loop && length > 0) {
            s->time_ = std::fmod(s->time_, length);  // switching `loop` off finishes this cycle
            return false;
        }
        if (s->time_ < length) return false;
        s->world_ = nullptr;
        s->playing_.reset();
        s->time_ = 0;
        return true;
    });
    if (auto* mixer = scene_.service<AudioMixer>()) {
        mixer->publish(*this);
        published_ = true;
    }
}

}  // namespace laga
