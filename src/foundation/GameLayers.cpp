/*
 * Builds the layer table in passes where later calls override earlier ones, so the order of the
 * steps matters.
 */
#include "foundation/GameLayers.h"

#include "platform/physics/PhysicsWorld.h"

namespace laga {

void applyDefaultLayerRules(PhysicsWorld& world) {
    using namespace GameLayers;
    // Starting b at a visits each unordered pair once, a layer with itself included.
    for (int a = 0; a < PhysicsLayers::kCount; ++a)
        for (int b = a; b < PhysicsLayers::kCount; ++b) world.setLayersMeet(a, b, true);
    for (int other = 0; other < PhysicsLayers::kCount; ++other) {
        world.setLayersMeet(PlayerHit, other, other == Enemy || other == Prop);
        world.setLayersMeet(EnemyHit, other, other == Player);
    }
    world.setLayersMeet(Enemy, Enemy, false);
    world.setLayersMeet(Enemy, Static, false);
}

void applyOnlineLayerRules(PhysicsWorld& world) {
    applyDefaultLayerRules(world);
    // Must follow the default rules, which turn this pair off.
    world.setLayersMeet(GameLayers::PlayerHit, GameLayers::Player, true);
}

}  // namespace laga
