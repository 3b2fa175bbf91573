// The mixer: what the scene publishes is summed with source and group volumes, each voice
// keeps its own position between calls, and a restart cuts the old voice off.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioWorld.h"
#include "platform/audio/Synth.h"
#include "platform/core/GameObject.h"
#include "support/SceneFixture.h"

namespace laga {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kRate = 44100;

/// Sample i is i / 1000 (distinct, so positions can be read back from the output).
AudioClip ramp(std::string name, std::size_t count, int rate = kRate) {
    std::vector<float> s(count);
    for (std::size_t i = 0; i < count; ++i) s[i] = static_cast<float>(i) / 1000.0f;
    return synth::makeClip(std::move(name), std::move(s), rate);
}

AudioClip constant(std::string name, float value, std::size_t count) {
    return synth::makeClip(std::move(name), std::vector<float>(count, value));
}

struct AudioMixerTest : ::testing::Test {
    AudioMixerTest() {
        fixture = std::make_unique<test::SceneFixture>();
        fixture->services.provide<AudioMixer>(&mixer);
    }
    AudioSource& source(AudioClip clip, float volume, AudioKind kind = AudioKind::Effects) {
        auto& s = fixture->scene->createObject("Source").addComponent<AudioSource>();
        s.clip = std::move(clip);
        s.volume = volume;
        s.kind = kind;
        return s;
    }
    /// Publishes what the scene plays now, as its AudioWorld does late in each frame.
    void publish() { mixer.publish(fixture->scene->system<AudioWorld>()); }
    std::vector<float> mix(std::size_t frames, int rate = kRate) {
        std::vector<float> out(frames * 2, 99.0f);
        mixer.mix(out, rate);
        return out;
    }
    AudioMixer mixer;  // outlives the scene that publishes to it
    std::unique_ptr<test::SceneFixture> fixture;
};

TEST_F(AudioMixerTest, SumsPlayingSourcesWithTheirVolumesAndGroupVolumes) {
    source(constant("drum", 0.4f, 1000), 0.5f).play();
    source(ramp("music", 1000), 0.25f, AudioKind::Music).play();
    mixer.setVolume(AudioKind::Music, 0.5f);
    publish();

    auto out = mix(64);
    for (std::size_t i = 0; i < 64; ++i) {
        const float expected = 0.5f * 0.4f + 0.25f * 0.5f * (static_cast<float>(i) / 1000.0f);
        EXPECT_FLOAT_EQ(out[2 * i], expected) << "frame " << i;
        EXPECT_FLOAT_EQ(out[2 * i + 1], expected) << "frame " << i;
    }
    // The next call goes on where this one stopped, even without a new publish.
    out = mix(8);
    EXPECT_FLOAT_EQ(out[0], 0.2f + 0.125f * 0.064f);
}

TEST_F(AudioMixerTest, RestartCutsTheOldVoiceOffAndPlaysTheNewOneFromItsStart) {
    AudioSource& sfx = source(ramp("cue0", 1000), 1.0f);
    sfx.play();
    publish();
    mix(100);

    sfx.clip = constant("cue1", 0.3f, 1000);
    sfx.play();
    publish();
    auto out = mix(4);
    EXPECT_FLOAT_EQ(out[0], 0.3f) << "nothing of cue0 is left";
    EXPECT_FLOAT_EQ(out[7], 0.3f);
    EXPECT_EQ(mixer.voiceCount(), 1u);

    // Restarting the same clip starts it over too.
    sfx.clip = ramp("cue0", 1000);
    sfx.play();
    publish();
    mix(50);
    sfx.play();
    publish();
    EXPECT_FLOAT_EQ(mix(1)[0], 0.0f);
}

TEST_F(AudioMixerTest, VoicesEndLoopOrFallSilentWhenTheSceneStopsThem) {
    AudioSource& once = source(ramp("once", 10), 1.0f);
    once.play();
    publish();
    auto out = mix(12);
    EXPECT_FLOAT_EQ(out[2 * 9], 0.009f);
    EXPECT_EQ(out[2 * 10], 0.0f) << "a clip that ran out stays silent";
    EXPECT_EQ(out[2 * 11], 0.0f);

    once.stop();
    AudioSource& loop = source(ramp("loop", 10), 1.0f);
    loop.loop = true;
    loop.play();
    publish();
    out = mix(12);
    EXPECT_FLOAT_EQ(out[2 * 9], 0.009f);
    EXPECT_EQ(out[2 * 10], 0.0f) << "wrapped to sample 0";
    EXPECT_FLOAT_EQ(out[2 * 11], 0.001f);

    // The scene publishes by itself late in each frame.
    fixture->frame(kDt);
    EXPECT_NE(mix(4), std::vector<float>(8, 0.0f));
    loop.stop();
    fixture->frame(kDt);
    EXPECT_EQ(mix(4), std::vector<float>(8, 0.0f));

    loop.play();
    fixture->frame(kDt);
    EXPECT_NE(mix(4), std::vector<float>(8, 0.0f));
    fixture.reset();  // the scene goes: whatever it published falls silent
    EXPECT_EQ(mix(4), std::vector<float>(8, 0.0f));
}

TEST_F(AudioMixerTest, ResamplesLinearlyAndClampsTheSum) {
    // A 22050 Hz clip played at 44100: every other output frame lies halfway between samples.
    mixer.publish(std::vector<MixVoice>{{.id = 1, .clip = ramp("slow", 100, 22050)}});
    auto out = mix(4);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[2], 0.0005f);
    EXPECT_FLOAT_EQ(out[4], 0.001f);

    mixer.publish(std::vector<MixVoice>{{.id = 2, .clip = constant("a", 0.8f, 10)},
                                        {.id = 3, .clip = constant("b", 0.8f, 10)}});
    EXPECT_FLOAT_EQ(mix(1)[0], 1.0f);
}

}  // namespace
}  // namespace laga
