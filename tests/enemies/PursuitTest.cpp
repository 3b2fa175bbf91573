// Pursuit over a real navigation mesh, and blows delivered by the real physics.
#include <gtest/gtest.h>

#include "content/Controllers.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyAnomali.h"
#include "enemies/EnemyStats.h"
#include "foundation/GameLayers.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/GameFixture.h"

namespace laga {
namespace {

/// A 40×40 ground with a wall between the enemy's start and the player.
struct Field : test::GameFixture {
    // The ground's top face lies at y = 0. The wall covers x from -4 to 4 and z from 3.75 to 4.25,
    // and the player stands behind it at z = 12, so a straight line from an enemy at x = 0 and
    // negative z runs into it.
    Field() {
        scene->build([&] {
            NavWorld::of(*scene).addBox({0, -0.5f, 0}, {40, 1, 40});
            NavWorld::of(*scene).addBox({0, 1, 4}, {8, 2, 0.5f});
            applyDefaultLayerRules(PhysicsWorld::of(*scene));
            player = &scene->createObject("Player");
            player->setTag("Player");
            player->transform().setPosition({0, 0, 12});
            player->addComponent<CapsuleCollider>(
                CapsuleCollider::Settings{.radius = 0.5f,
                                          .height = 1.8f,
                                          .center = {0, 0.9f, 0},
                                          .isTrigger = true,
                                          .layer = GameLayers::Player});
        });
        // The mesh is built once both boxes are in and before enemy() creates an agent. A box
        // added later would not be part of it until another build.
        NavWorld::of(*scene).build();
    }
    // Builds a fighter or an anomaly, depending on T, with an agent, the matching controller and a
    // weapon collider, then runs one frame so that it starts up. The player must be tagged before
    // this call, as it is looked up at creation.
    template <class T>
    T& enemy(Vec3 at, float detection = -1) {
        T* ai = nullptr;
        scene->build([&] {
            GameObject& o = scene->createObject("Enemy");
            o.setTag("Enemy");
            o.transform().setPosition(at);
            o.addComponent<NavMeshAgent>();
            o.addComponent<Animator>(std::is_same_v<T, EnemyAnomali>
                                         ? content::anomalyController()
                                         : content::fighterController());
            ai = &o.addComponent<T>();
            auto& hit = scene->createObject("Weapon", &o);
            hit.transform().localPosition = {0, 1, 0.9f};
            auto& box = hit.addComponent<BoxCollider>(BoxCollider::Settings{
                .size = {1, 1.2f, 1.4f}, .isTrigger = true, .layer = GameLayers::EnemyHit});
            // The weapon starts switched off, so merely standing near the player is no blow.
            box.setEnabled(false);
            ai->hitCollider = box.template refAs<BoxCollider>();
        });
        step();
        // Has to follow the step: a fighter draws its own detection range at creation and would
        // overwrite a value set earlier. The default of -1 keeps the drawn one.
        if (detection > 0) ai->detectionRange = detection;
        return *ai;
    }
    float distanceToPlayer(Component& c) {
        return distance(c.transform().position(), player->transform().position());
    }
    GameObject* player = nullptr;
};

TEST(Pursuit, ChasesAroundTheWallAndStopsWithinAttackRange) {
    Field f;
    // The two start 16 apart, and a range of 40 makes sure the chase begins whatever range the
    // fighter drew.
    EnemyAI& ai = f.enemy<EnemyAI>({0, 0, -4}, 40);
    f.seconds(8);
    EXPECT_LE(f.distanceToPlayer(ai), ai.attackRange + 0.3f);
    EXPECT_GT(f.distanceToPlayer(ai), 1.0f);
    EXPECT_GT(ai.lastAttackTime, 0) << "it attacked once in range";
    const Vec3 p = ai.transform().position();
    // Tests the wall's footprint, 4 to either side in x and 0.25 in z around z = 4.
    EXPECT_FALSE(std::abs(p.x) < 4 && std::abs(p.z - 4) < 0.25f) << "never inside the wall";
}

TEST(Pursuit, StandsStillBeyondDetectionRangeAndChasesAtExactlyIt) {
    Field f;
    EnemyAI& far = f.enemy<EnemyAI>({0, 0, -14});
    // nextafter gives the largest float below the distance, so the player is out of range by the
    // smallest possible step. With the range equal to the distance the chase starts, which pins
    // the comparison as inclusive. The distance is measured here, not assumed, as the enemy has
    // already lived through a frame.
    far.detectionRange = std::nextafter(f.distanceToPlayer(far), 0.0f);
    f.seconds(1);
    EXPECT_TRUE(far.agent->isStopped());
    EXPECT_FALSE(far.animator->getBool("run"));
    far.detectionRange = f.distanceToPlayer(far);
    f.step();
    EXPECT_FALSE(far.agent->isStopped());
    EXPECT_TRUE(far.animator->getBool("run"));
}

TEST(Pursuit, WithoutAPlayerAtCreationTheFighterNeverMovesButCanDie) {
    Field f;
    // Hides the player from the lookup by tag while the fighter is created. The tag comes back
    // before the two seconds run, which shows that the fighter doesn't search again later.
    f.player->setTag("Untagged");
    EnemyAI& ai = f.enemy<EnemyAI>({5, 0, 0}, 40);
    auto& stats = ai.gameObject().addComponent<EnemyStats>();
    f.player->setTag("Player");
    f.seconds(2);
    EXPECT_EQ(ai.transform().position().x, 5);
    EXPECT_FALSE(ai.player);
    // Takes the full health at once. This scene has no spawner and no HUD, so dying must also work
    // without them.
    stats.TakeDamage(100);
    EXPECT_TRUE(stats.isDead);
}

TEST(Pursuit, AnomalyStrikesOncePerSecondWhileThePlayerStaysInReach) {
    Field f;
    f.player->transform().setPosition({10, 0, -10});
    EnemyAnomali& a = f.enemy<EnemyAnomali>({10, 0, -8.5f});
    int starts = 0;
    float last = -1;
    for (int i = 0; i < 60 * 5; ++i) {
        f.step();
        // Each change of lastAttackTime counts as one strike. Five seconds at one strike per
        // second give about five, and the bounds leave one either way for the first and last.
        if (a.lastAttackTime != last) {
            last = a.lastAttackTime;
            ++starts;
        }
    }
    EXPECT_GE(starts, 4);
    EXPECT_LE(starts, 6);
}

TEST(Pursuit, AttacksAreSevenInTenWeaponStrikesAndTheRestSkills) {
    test::GameFixture f(5);
    EnemyAI* ai = nullptr;
    f.scene->build([&] {
        GameObject& o = f.scene->createObject("Enemy");
        o.addComponent<Animator>(content::fighterController());
        ai = &o.addComponent<EnemyAI>();
    });
    f.step();
    int strikes = 0, skills = 0;
    for (int i = 0; i < 2000; ++i) {
        // Starts the attack by hand, without a player or a cooldown. The animator is read straight
        // after with no frame in between, so the choice must be made before the sequence first
        // waits.
        ai->startSequence(ai->Attack());
        const std::string s = ai->animator->currentState();
        strikes += s.rfind("Attack", 0) == 0;
        skills += s.rfind("skill", 0) == 0;
    }
    EXPECT_EQ(strikes + skills, 2000);
    // The spread of a 0.7 share over 2000 draws is about 0.01, so the tolerance of 0.04 is four
    // times that. The sum checked above ensures that no draw ended in some other state.
    EXPECT_NEAR(strikes / 2000.0, 0.7, 0.04);
}

TEST(Blows, AHitColliderEnteringTheTriggerVolumeThroughThePhysics) {
    Field f;
    EnemyStats* stats = nullptr;
    GameObject* weapon = nullptr;
    f.scene->build([&] {
        GameObject& e = f.scene->createObject("Fighter");
        e.setTag("Enemy");
        e.transform().setPosition({-10, 0, -10});
        e.addComponent<CapsuleCollider>(CapsuleCollider::Settings{.radius = 0.5f,
                                                                  .height = 1.8f,
                                                                  .center = {0, 0.9f, 0},
                                                                  .isTrigger = true,
                                                                  .layer = GameLayers::Enemy});
        stats = &e.addComponent<EnemyStats>();
        weapon = &f.scene->createObject("PlayerWeapon");
        weapon->setTag("hit");
        // Starts 5 away from the fighter, well clear of its 0.5 radius, so the move to z = -9.6
        // below is a true entry and not an overlap from the start.
        weapon->transform().setPosition({-10, 1, -5});
        weapon->addComponent<BoxCollider>(BoxCollider::Settings{
            .size = {1, 1, 1}, .isTrigger = true, .layer = GameLayers::PlayerHit});
    });
    f.step();
    EXPECT_EQ(stats->health, 100);
    weapon->transform().setPosition({-10, 1, -9.6f});
    f.seconds(0.1f);
    EXPECT_EQ(stats->health, 97) << "one entry, one blow, however long it stays";
    // The frame between switching off and on is needed for the physics to see the contact end;
    // without it there would be no new entry to report.
    weapon->getComponent<BoxCollider>()->setEnabled(false);
    f.step();
    weapon->getComponent<BoxCollider>()->setEnabled(true);
    f.seconds(0.05f);
    EXPECT_EQ(stats->health, 94) << "switched on again inside: a new entry";
    // The tag is read when the contact begins, so the next entry costs 6 instead of 3: 94 - 6 =
    // 88.
    weapon->setTag("skill1");
    weapon->getComponent<BoxCollider>()->setEnabled(false);
    f.step();
    weapon->getComponent<BoxCollider>()->setEnabled(true);
    f.seconds(0.05f);
    EXPECT_EQ(stats->health, 88);
}

}  // namespace
}  // namespace laga
