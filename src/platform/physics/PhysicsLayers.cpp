/*
 * Writes the game's layer table into a world: the default rules, or the online ones, which lay one
 * more meeting pair over the defaults.
 */
#include "platform/physics/PhysicsLayers.h"

#include "platform/physics/PhysicsWorld.h"

namespace laga {

void applyDefaultLayerRules(PhysicsWorld& world) {
    using namespace PhysicsLayers;
    for (int a = 0; a < kCount; ++a)
        for (int b = a; b < kCount; ++b) world.setLayersMeet(a, b, true);
    // Overwrites the all-true fill above, so it has to run second.
    for (int other = 0; other < kCount; ++other) {
        world.setLayersMeet(PlayerHit, other, other == Enemy || other == Prop);
        world.setLayersMeet(EnemyHit, other, other == Player);
    }
    world.setLayersMeet(Enemy, Enemy, false);
}

void applyOnlineLayerRules(PhysicsWorld& world) {
    applyDefaultLayerRules(world);
    world.setLayersMeet(PhysicsLayers::PlayerHit, PhysicsLayers::Player, true);
}

}  // namespace laga
