/*
 * Checks how particle effects emit, age, expire and report, by stepping a scene by hand and
 * reading the live particles back. Most tests use a fixture that puts the effect on a child
 * object, so that world position and the parent's active state come into play, and that collects
 * scene events as text. A test plays the effect, steps frames where time matters, and then looks
 * at the effect's own particles or at the world system that tracks the effects. Launch directions
 * and speeds are random, so the tests assert ranges or compare whole runs made from known seeds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fx/ParticleEffect.h"
#include "platform/fx/ParticleSystemWorld.h"
#include "support/SceneFixture.h"

namespace laga {
namespace {

// Binary-exact steps so that ages add up without rounding.
constexpr float kDt = 0.125f;

// The scene holds the parent and child objects and the effect; the pointers here only refer to
// them and dangle once a test destroys the parent and runs a frame.
struct FxFixture : test::SceneFixture {
    explicit FxFixture(ParticleSettings settings = {}, uint64_t gameSeed = 1)
        : SceneFixture(gameSeed) {
        parent = &scene->createObject("Enemy");
        parent->transform().localPosition = {10, 0, 0};
        object = &scene->createObject("HitSpark", parent);
        // An offset from the parent at (10, 0, 0), so the particles must start at (10, 2, 0) in
        // the world. Using the local position by mistake would give (0, 2, 0).
        object->transform().localPosition = {0, 2, 0};
        effect = &object->addComponent<ParticleEffect>(settings);
        // The listener captures this, so the fixture has to stay at one address while the scene
        // can report events.
        scene->events().listen(
            [this](const SceneEvent& e) { events.push_back(e.kind + " " + e.detail); });
    }
    ParticleSystemWorld& world() { return scene->system<ParticleSystemWorld>(); }
    GameObject* parent;
    GameObject* object;
    ParticleEffect* effect;
    std::vector<std::string> events;
};

TEST(ParticleEffect, PlayEmitsABurstFromTheWorldPositionWithinTheCone) {
    FxFixture f({.burstCount = 40, .speed = 5, .spread = 0});
    f.effect->play();
    ASSERT_EQ(f.effect->particles().size(), 40u);
    EXPECT_EQ(f.world().particles(*f.effect).size(), 40u);
    EXPECT_EQ(f.effect->playCount(), 1);
    EXPECT_TRUE(f.effect->isPlaying());
    for (const Particle& p : f.effect->particles()) {
        EXPECT_EQ(p.position, (Vec3{10, 2, 0}));
        // Spread 0: straight up the object's up axis at 80..100 % of the speed.
        EXPECT_NEAR(p.velocity.x, 0, 1e-5);
        EXPECT_NEAR(p.velocity.z, 0, 1e-5);
        // 80 % of the set speed of 5 is 4, and 100 % is 5.
        EXPECT_GE(p.velocity.y, 4.0f);
        EXPECT_LE(p.velocity.y, 5.0f);
        EXPECT_EQ(p.age, 0);
    }
    // A second play adds its burst to the particles still alive, 40 + 40, instead of replacing
    // them.
    f.effect->play();
    EXPECT_EQ(f.effect->particles().size(), 80u);
    EXPECT_EQ(f.effect->playCount(), 2);
}

TEST(ParticleEffect, WideSpreadLaunchesInManyDirectionsAtTheSetSpeed) {
    FxFixture f({.burstCount = 200, .speed = 3, .spread = 1});
    f.effect->play();
    int downward = 0;
    for (const Particle& p : f.effect->particles()) {
        const float s = p.velocity.length();
        // The lower bound is 80 % of 3; the small tolerance covers rounding in the length.
        EXPECT_GE(s, 2.4f - 1e-4f);
        EXPECT_LE(s, 3.0f + 1e-4f);
        if (p.velocity.y < 0) ++downward;
    }
    EXPECT_GT(downward, 50);  // a full sphere sends about half downward
    EXPECT_LT(downward, 150);
}

TEST(ParticleEffect, ParticlesAgeFallAndExpire) {
    FxFixture f({.burstCount = 5,
                 .lifetime = 0.5f,
                 .speed = 0,
                 .gravity = -4,
                 .startSize = 1,
                 .endSize = 0,
                 .startColor = Color::white(),
                 .endColor = Color::clear()});
    f.effect->play();
    f.frame(kDt);  // the frame it was played in: seen where it starts
    EXPECT_EQ(f.effect->particles()[0].age, 0);
    f.frame(kDt);
    const Particle p = f.effect->particles()[0];
    // One step of 0.125 s. Velocity becomes -4 * 0.125 = -0.5 and is applied in the same step: 2 -
    // 0.5 * 0.125 = 1.9375. Moving before updating the velocity would leave the height at 2. Age
    // is a quarter of the lifetime, so size and alpha have gone a quarter of the way from 1 to 0.
    EXPECT_EQ(p.age, kDt);
    EXPECT_FLOAT_EQ(p.velocity.y, -0.5f);
    EXPECT_FLOAT_EQ(p.position.y, 2 - 0.0625f);
    EXPECT_FLOAT_EQ(p.size, 0.75f);
    EXPECT_FLOAT_EQ(p.color.a, 0.75f);
    f.frame(kDt);
    f.frame(kDt);
    EXPECT_EQ(f.effect->particles().size(), 5u);  // age 0.375
    EXPECT_TRUE(f.effect->isPlaying());
    // A particle goes when its age reaches the lifetime, not only once it is past it, and an
    // effect that does not loop stops playing with its last particle.
    f.frame(kDt);  // age 0.5 = lifetime
    EXPECT_TRUE(f.effect->particles().empty());
    EXPECT_FALSE(f.effect->isPlaying());
    EXPECT_EQ(f.world().liveParticleCount(), 0u);
}

TEST(ParticleEffect, LoopingEmitsAtItsRateUntilStopped) {
    // No burst, so the count comes from the rate alone, and a lifetime of 10 s keeps particles
    // from expiring during the test.
    FxFixture f({.burstCount = 0, .lifetime = 10, .looping = true, .emissionRate = 12});
    f.effect->play();
    // The half particle left over in a frame has to carry into the next: dropping it would give 8
    // after 8 frames instead of 12.
    f.run(1.0f, kDt);  // 8 frames of 1.5 particles each
    EXPECT_EQ(f.effect->particles().size(), 12u);
    EXPECT_TRUE(f.effect->isPlaying());
    f.effect->stop();
    // Playing ends at once on stop, even though 12 particles are still alive.
    EXPECT_FALSE(f.effect->isPlaying());
    f.run(1.0f, kDt);
    EXPECT_EQ(f.effect->particles().size(), 12u);  // stopped: the live ones finish their lives
}

TEST(ParticleEffect, MaxParticlesCapsEmission) {
    FxFixture f({.burstCount = 30, .maxParticles = 50});
    f.effect->play();
    // Only 20 of these 30 fit under the cap of 50.
    f.effect->play();
    EXPECT_EQ(f.effect->particles().size(), 50u);
}

TEST(ParticleEffect, PlayReportsAnEventAndIsIgnoredWhenInactive) {
    FxFixture f;
    f.effect->play();
    EXPECT_EQ(f.events, (std::vector<std::string>{"fx HitSpark"}));
    f.parent->setActive(false);
    // The effect itself is still enabled; the inactive parent alone makes this play do nothing.
    f.effect->play();
    f.effect->setEnabled(false);
    // With the parent active again, the next play can be refused only because the effect is
    // disabled.
    f.parent->setActive(true);
    f.effect->play();
    EXPECT_EQ(f.events.size(), 1u);
    EXPECT_EQ(f.effect->playCount(), 1);
}

TEST(ParticleEffect, DeactivatingClearsTheParticles) {
    FxFixture f;
    f.effect->play();
    // Unlike stop, which lets live particles finish, deactivation drops them at once, and it
    // reaches the effect through its parent.
    f.parent->setActive(false);
    EXPECT_TRUE(f.effect->particles().empty());
    EXPECT_FALSE(f.effect->isPlaying());
}

TEST(ParticleEffect, RemovedObjectTakesItsParticlesAndEffect) {
    FxFixture f;
    auto& other = f.scene->createObject("Dust").addComponent<ParticleEffect>();
    f.effect->play();
    other.play();
    EXPECT_EQ(f.world().effects().size(), 2u);
    // Destroying the parent takes the child and its effect along; the unrelated effect must keep
    // its place and its particles.
    f.scene->destroy(*f.parent);
    f.frame(kDt);
    ASSERT_EQ(f.world().effects().size(), 1u);
    EXPECT_EQ(f.world().effects()[0], &other);
    EXPECT_EQ(f.world().liveParticleCount(), other.particles().size());
    f.frame(kDt);  // the world no longer touches the removed effect (checked by sanitizers)
}

TEST(ParticleEffect, PlayOnAwakePlaysWhenTheObjectIsMade) {
    test::SceneFixture f;
    ParticleEffect* effect = nullptr;
    // Objects made inside build wake only when the callback has returned, so the play count is 0
    // inside it and 1 right after.
    f.scene->build([&] {
        effect = &f.scene->createObject("Smoke").addComponent<ParticleEffect>(
            ParticleSettings{.burstCount = 3, .playOnAwake = true});
        EXPECT_EQ(effect->playCount(), 0);
    });
    EXPECT_EQ(effect->playCount(), 1);
    EXPECT_EQ(effect->particles().size(), 3u);
}

/// Positions and velocities of every particle, for comparing runs.
std::vector<float> snapshot(const ParticleEffect& effect) {
    // Six floats per particle in emission list order, so runs that differ in count or order
    // compare unequal too.
    std::vector<float> out;
    for (const Particle& p : effect.particles())
        for (float v :
             {p.position.x, p.position.y, p.position.z, p.velocity.x, p.velocity.y, p.velocity.z})
            out.push_back(v);
    return out;
}

TEST(ParticleEffect, DrawsFromItsOwnSeedNotTheGamesRandom) {
    FxFixture a({.seed = 7}, 1);
    FxFixture b({.seed = 7}, 99);  // another game seed
    FxFixture c({.seed = 8}, 1);
    for (FxFixture* f : {&a, &b, &c}) {
        f->effect->play();
        f->run(0.25f, kDt);
        // The second burst makes the comparison cover later draws from the seed, not just the
        // first ones.
        f->effect->play();
    }
    EXPECT_EQ(snapshot(*a.effect), snapshot(*b.effect));
    EXPECT_NE(snapshot(*a.effect), snapshot(*c.effect));
    // The game's generator in a was also seeded with 1. Its next number matches that of a fresh
    // one only if the effect drew nothing from it.
    Random untouched(1);
    EXPECT_EQ(a.random.range(0, 1000000), untouched.range(0, 1000000));
}

TEST(ParticleEffect, ReflectsPlayState) {
    FxFixture f({.burstCount = 6});
    f.effect->play();
    // Picks out three fields by name. The counters start at -1, so a field that was not reported
    // cannot pass for a real value.
    struct Reader : FieldVisitor {
        int32_t burst = -1, plays = -1;
        bool playing = false;
        void field(std::string_view n, int32_t& v) override {
            if (n == "burstCount") burst = v;
            if (n == "playCount") plays = v;
        }
        void field(std::string_view n, bool& v) override {
            if (n == "isPlaying") playing = v;
        }
    } r;
    f.effect->reflect(r);
    EXPECT_EQ(r.burst, 6);
    EXPECT_EQ(r.plays, 1);
    EXPECT_TRUE(r.playing);
}

}  // namespace
}  // namespace laga
