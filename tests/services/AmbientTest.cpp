// Frame pacing, the turning sky, self-hiding notices and the battle music.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "services/Blink.h"
#include "services/Detect_Enemy.h"
#include "services/FPS.h"
#include "services/SkyboxRotator.h"
#include "support/GameFixture.h"

namespace laga {
namespace {

// Steps small scenes by hand and checks the ambient components through what they change. FPS and
// SkyboxRotator are read through the render settings and the scene's environment, Blink through
// its object's active state, and Detect_Enemy through the audio source it drives. Notice and
// Battle extend the common fixture and run one frame in their constructors, so a test starts with
// components that have already been updated once.
TEST(FPS, TurnsVSyncOffAndAimsFor120AtCreation) {
    test::GameFixture f;
    RenderSettings render;
    f.services.provide<RenderSettings>(&render);
    f.scene->createObject("FPS").addComponent<FPS>();
    f.step();
    EXPECT_EQ(render.vSyncCount(), 0);
    EXPECT_EQ(render.targetFrameRate(), 120);
}

TEST(SkyboxRotator, AngleIsGameTimeTimesSpeedAndZeroSpeedHoldsZero) {
    test::GameFixture f;
    // Asking for the system creates it when the scene has none; findSystem, used in the next test,
    // only looks.
    RenderEnvironment& env = f.scene->system<RenderEnvironment>();
    auto& sky = f.scene->createObject("Sky").addComponent<SkyboxRotator>();
    sky.rotationSpeed = 0;
    f.seconds(2);
    EXPECT_TRUE(env.hasSkyFloat("_Rotation"));
    EXPECT_EQ(env.skyRotation(), 0.0f);

    sky.rotationSpeed = 200;  // jumps to the angle for the new speed, past 360 unwrapped
    f.step();
    // The angle is computed from total time, not added up per frame: a little over 2 s at 200
    // gives just over 400 degrees at once.
    EXPECT_NEAR(env.skyRotation(), f.clock.time * 200, 1e-3);
    EXPECT_GT(env.skyRotation(), 360.0f);
}

TEST(SkyboxRotator, SceneWithoutEnvironmentIsLeftWithoutOne) {
    test::GameFixture f;
    f.scene->createObject("Sky").addComponent<SkyboxRotator>();
    f.step();
    EXPECT_EQ(f.scene->findSystem<RenderEnvironment>(), nullptr);
}

struct Notice : test::GameFixture {
    Notice() {
        notice = &scene->createObject("Notice");
        notice->addComponent<Blink>().blinkTime = 2;
        step();
    }
    GameObject* notice;
};

TEST(Blink, HidesBlinkTimeAfterShowingAndEndsEveryPendingHide) {
    Notice n;
    n.seconds(1.9f);
    EXPECT_TRUE(n.notice->activeSelf());
    EXPECT_GT(n.scene->pendingSequences(), 100u) << "one hide per shown frame";
    n.seconds(0.2f);
    // The hide queued by the first shown frame comes due at 2 s; the later ones are ended with it
    // instead of firing one by one.
    EXPECT_FALSE(n.notice->activeSelf());
    EXPECT_EQ(n.scene->pendingSequences(), 0u);
}

TEST(Blink, ShownAgainAfterAnOutsideHideStaysAFullBlinkTime) {
    Notice n;
    n.seconds(1);
    n.notice->setActive(false);  // another part hides it
    n.seconds(0.5f);
    n.notice->setActive(true);
    // On the test's clock the notice shows at 0 s, is hidden at 1 s and shows again at 1.5 s. A
    // hide left from the first showing would fire by 3 s; the right one is due at 3.5 s and is
    // checked at 3.6 s.
    n.seconds(1.5f);  // 3 s after the first showing, 1.5 s after the second
    EXPECT_TRUE(n.notice->activeSelf());
    n.seconds(0.6f);
    EXPECT_FALSE(n.notice->activeSelf());
}

struct Battle : test::GameFixture {
    Battle() {
        auto clip = std::make_shared<AudioClipData>();
        clip->name = "battle";
        clip->sampleRate = 100;
        // 100 samples a second for 600 seconds, long enough that the clip can't run out during a
        // test and look like a stop.
        clip->samples.assign(100 * 600, 0.0f);  // ten minutes
        scene->build([&] {
            self = &scene->createObject("Player");
            music = &self->addComponent<AudioSource>();
            music->clip = clip;
            detector = &self->addComponent<Detect_Enemy>();
            detector->battleMusic = music->refAs<AudioSource>();
            enemy = &scene->createObject("Enemy");
            enemy->setTag("Enemy");
            // Far outside the radius of 10, so the music starts out silent.
            enemy->transform().setPosition({100, 0, 0});
        });
        step();
    }
    GameObject* self;
    AudioSource* music;
    Detect_Enemy* detector;
    GameObject* enemy;
};

TEST(Detect_Enemy, MusicFollowsEnemiesInRangeWithoutRestartsAndRestartsFromTheBeginning) {
    Battle b;
    EXPECT_FALSE(b.music->isPlaying());

    // 6² + 8² = 100 = 10², so the boundary itself counts as in range.
    b.enemy->transform().setPosition({6, 0, 8});  // exactly the radius of 10 away
    b.seconds(1);
    EXPECT_TRUE(b.music->isPlaying());
    EXPECT_EQ(b.events("sound").size(), 1u) << "not restarted while the enemy stays near";
    EXPECT_GT(b.music->playbackTime(), 0.9f);

    // 36 + 64.16 = 100.16, a distance of about 10.008, just out of range.
    b.enemy->transform().setPosition({6, 0, 8.01f});
    b.step();
    EXPECT_FALSE(b.music->isPlaying());

    b.enemy->transform().setPosition({0, 0, 3});
    b.step();
    EXPECT_TRUE(b.music->isPlaying());
    EXPECT_EQ(b.events("sound").size(), 2u);
    EXPECT_LT(b.music->playbackTime(), 0.1f) << "starts again from its beginning";
}

TEST(Detect_Enemy, ItsOwnEnemyTaggedObjectNeverCounts) {
    Battle b;
    // The detector's own object is at distance zero, so if it counted, the music would never stop.
    b.self->setTag("Enemy");
    b.seconds(0.5f);
    EXPECT_FALSE(b.music->isPlaying());
    b.enemy->transform().setPosition({1, 0, 0});
    b.step();
    EXPECT_TRUE(b.music->isPlaying()) << "another enemy still counts";
}

}  // namespace
}  // namespace laga
