// Audio sources: starting cuts off what played, clips end on game time, disabling silences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioWorld.h"
#include "platform/audio/Synth.h"
#include "platform/core/GameObject.h"
#include "support/SceneFixture.h"

namespace laga {
namespace {

// An exact binary fraction, so that frame times add up without rounding.
constexpr float kExactDt = 0.125f;

// Every sample has the same level because these tests look at the clip's name and length only. The
// length is what matters: samplesFor turns the wanted seconds into a sample count, and the play
// time is checked against it.
AudioClip clipOf(std::string name, float seconds) {
    return synth::makeClip(std::move(name), std::vector<float>(synth::samplesFor(seconds), 0.5f));
}

/// Plays its source in the first frame's update.
struct PlayInUpdate : Component {
    LAGA_COMPONENT(PlayInUpdate)
public:
    AudioSource* source = nullptr;
    void update() override {
        // The frame test keeps later frames from restarting the source, which would put its time
        // back to zero each frame. The null test lets the component exist before a test has given
        // it a source.
        if (source && clock().frameCount == 1) source->play();
    }
};

struct AudioSourceTest : ::testing::Test {
    AudioSourceTest() {
        // Each start of a clip shows up as one "sound" event, kept here as object name and clip
        // name, so a test can check both how many starts there were and their order.
        f.scene->events().listen([this](const SceneEvent& e) {
            if (e.kind == "sound") sounds.push_back(e.object->name() + ":" + e.detail);
        });
    }
    AudioSource& makeSource(AudioClip clip, bool loop = false) {
        auto& s = f.scene->createObject("Speaker").addComponent<AudioSource>();
        s.clip = std::move(clip);
        s.loop = loop;
        return s;
    }
    test::SceneFixture f;
    std::vector<std::string> sounds;
};

TEST_F(AudioSourceTest, PlayingAgainCutsOffAndStartsTheNewClipFromTheBeginning) {
    auto cue0 = clipOf("cue0", 1.0f);
    auto cue1 = clipOf("cue1", 1.0f);
    AudioSource& source = makeSource(cue0);
    source.play();
    // Four frames of 0.125 s, so the play time lands on 0.5 exactly.
    f.run(0.5f, kExactDt);
    EXPECT_FLOAT_EQ(source.playbackTime(), 0.5f);
    // Kept to show that a restart gets a new id. The object and source stay the same, so the id is
    // what tells a second start from the first one still going on.
    const uint64_t firstStart = source.playId();

    source.clip = cue1;
    EXPECT_EQ(source.playingClip(), cue0) << "a new clip waits for play";
    source.play();
    EXPECT_EQ(source.playingClip(), cue1);
    EXPECT_EQ(source.playbackTime(), 0.0f);
    EXPECT_NE(source.playId(), firstStart);
    // The restart takes the place of the first sound in the world's list; a second entry would
    // mean both are heard.
    ASSERT_EQ(f.scene->system<AudioWorld>().playing().size(), 1u);

    // Time counts from the restart: one frame gives 0.125, where a clock that was not reset would
    // give 0.625.
    f.frame(kExactDt);
    EXPECT_FLOAT_EQ(source.playbackTime(), kExactDt);
    EXPECT_EQ(sounds, (std::vector<std::string>{"Speaker:cue0", "Speaker:cue1"}));
}

TEST_F(AudioSourceTest, NonLoopingClipStopsOnceItsLengthOfGameTimeHasPassed) {
    // Played between frames: the clip's time starts with the next frame.
    AudioSource& between = makeSource(clipOf("a", 0.5f));
    between.play();
    // Played in the first frame's update: its time starts at the end of that frame.
    AudioSource& during = makeSource(clipOf("b", 0.5f));
    f.scene->createObject("Player").addComponent<PlayInUpdate>().source = &during;

    // Game time is now 0.375. The first source has played all of it; the second began at the end
    // of frame one, at 0.125, and so has played 0.25 of its 0.5 s.
    f.run(3 * kExactDt, kExactDt);
    EXPECT_TRUE(between.isPlaying());
    EXPECT_FLOAT_EQ(between.playbackTime(), 0.375f);
    f.frame(kExactDt);  // game time 0.5
    EXPECT_FALSE(between.isPlaying());
    // A source that is not playing reports zero, not the length it reached.
    EXPECT_EQ(between.playbackTime(), 0.0f);
    EXPECT_TRUE(during.isPlaying());
    f.frame(kExactDt);  // 0.5 after the first frame
    EXPECT_FALSE(during.isPlaying());
    EXPECT_TRUE(f.scene->system<AudioWorld>().playing().empty());
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndWraps) {
    AudioSource& source = makeSource(clipOf("footsteps", 0.5f), /*loop=*/true);
    source.play();
    // 2.25 s is four full passes of the 0.5 s clip and 0.25 s of the fifth.
    f.run(2.25f, kExactDt);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.playbackTime(), 0.25f);
}

TEST_F(AudioSourceTest, PlayWithoutClipOrWhileSilencedDoesNothing) {
    // An empty clip: play must return without a sound event or an entry as playing.
    AudioSource& noClip = makeSource(nullptr);
    noClip.play();
    AudioSource& disabled = makeSource(clipOf("x", 1.0f));
    disabled.setEnabled(false);
    disabled.play();
    AudioSource& inactive = makeSource(clipOf("y", 1.0f));
    inactive.gameObject().setActive(false);
    inactive.play();
    EXPECT_FALSE(noClip.isPlaying());
    EXPECT_FALSE(disabled.isPlaying());
    EXPECT_FALSE(inactive.isPlaying());
    EXPECT_TRUE(sounds.empty());
}

TEST_F(AudioSourceTest, DisablingDeactivatingOrRemovingSilencesAPlayingSource) {
    struct Case {
        const char* what;
        // A plain function pointer is enough since none of the lambdas captures anything; each
        // gets the source and scene of its own case.
        void (*silence)(AudioSource&, Scene&);
    };
    const Case cases[] = {
        {"disable the source", [](AudioSource& s, Scene&) { s.setEnabled(false); }},
        {"deactivate its object", [](AudioSource& s, Scene&) { s.gameObject().setActive(false); }},
        {"deactivate its parent",
         [](AudioSource& s, Scene&) { s.gameObject().parent()->setActive(false); }},
        {"remove its object", [](AudioSource& s, Scene& scene) { scene.destroy(s.gameObject()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene for each case, so an object switched off or removed by one case cannot
        // affect the next.
        test::SceneFixture local;
        auto& parent = local.scene->createObject("Avatar");
        auto& source = local.scene->createObject("Emote", &parent).addComponent<AudioSource>();
        source.clip = clipOf("emot1", 1.0f);
        source.play();
        local.frame(kExactDt);
        c.silence(source, *local.scene);
        // Removal waits for the end of a frame, so the list of playing sources is checked only
        // after one more frame has run.
        local.frame(kExactDt);
        EXPECT_TRUE(local.scene->system<AudioWorld>().playing().empty());
        // In the removal case the source is gone by now and the reference dangles. It may be read
        // only while its object can still be found.
        if (local.scene->findByName("Emote")) {
            EXPECT_FALSE(source.isPlaying());
        }
    }
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWheneverTheSourceBecomesEnabled) {
    auto& object = f.scene->createObject("Runner");
    AudioSource* run = nullptr;
    // Components wake when the build ends, so the clip and both flags are set before the source is
    // first enabled. The pointer carries the source out of the lambda.
    f.scene->build([&] {
        run = &object.addComponent<AudioSource>();
        run->clip = clipOf("footsteps", 0.5f);
        run->loop = true;
        run->playOnAwake = true;
    });
    EXPECT_TRUE(run->isPlaying());
    run->setEnabled(false);
    EXPECT_FALSE(run->isPlaying());
    run->setEnabled(true);
    EXPECT_TRUE(run->isPlaying());
    EXPECT_EQ(run->playbackTime(), 0.0f);
    // One start when the build ended and one when the source was enabled again; disabling adds no
    // event.
    EXPECT_EQ(sounds.size(), 2u);

    // Without playOnAwake, enabling again leaves it silent.
    AudioSource& emote = makeSource(clipOf("emot1", 1.0f));
    emote.play();
    emote.setEnabled(false);
    emote.setEnabled(true);
    EXPECT_FALSE(emote.isPlaying());
}

}  // namespace
}  // namespace laga
