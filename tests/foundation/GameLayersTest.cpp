// The game's layer table, through the real physics: which colliders' entries count.
#include <gtest/gtest.h>

#include "foundation/GameLayers.h"
#include "platform/physics/PhysicsFixture.h"

namespace laga::test {
namespace {

TEST(GameLayers, TheGameTableAndTheSameOwnerRuleDecideWhichBlowsCount) {
    using namespace GameLayers;
    struct Case {
        const char* name;
        int hitLayer;
        int volumeLayer;
        bool hitUnderVolumeOwner;
        bool enters;
    };
    const Case cases[] = {
        {"player weapon on enemy", PlayerHit, Enemy, false, true},
        {"player weapon on prop", PlayerHit, Prop, false, true},
        {"player weapon on player", PlayerHit, Player, false, false},
        {"player weapon on village geometry", PlayerHit, Static, false, false},
        {"enemy weapon on player", EnemyHit, Player, false, true},
        {"enemy weapon on enemy", EnemyHit, Enemy, false, false},
        {"enemy body on enemy", Enemy, Enemy, false, false},
        {"enemy's own weapon on itself", EnemyHit, Player, true, false},
        {"default layers, same owner", Default, Default, true, false},
        {"default layers", Default, Default, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsFixture f;
        applyDefaultLayerRules(f.world());
        GameObject& fighter = f.object("Fighter", {0, 0, 0});
        fighter.addComponent<CapsuleCollider>(CapsuleCollider::Settings{
            .center = {0, 1, 0}, .isTrigger = true, .layer = c.volumeLayer});
        auto& log = fighter.addComponent<TriggerRecorder>();
        GameObject& hand =
            f.object("Hand", {0.2f, 1, 0}, c.hitUnderVolumeOwner ? &fighter : nullptr);
        GameObject& weapon = f.object("Weapon", {3, 1, 0}, &hand);
        auto& hit = weapon.addComponent<BoxCollider>(
            BoxCollider::Settings{.size = {0.2f, 0.2f, 1}, .isTrigger = true, .layer = c.hitLayer});
        f.step();
        weapon.transform().setPosition({0.3f, 1, 0});
        f.step();
        EXPECT_EQ(log.count(hit), c.enters ? 1 : 0);
    }
}

}  // namespace
}  // namespace laga::test
