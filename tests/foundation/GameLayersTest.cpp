// The game's layer table, through the real physics: which colliders' entries count.
#include <gtest/gtest.h>

#include "foundation/GameLayers.h"
#include "platform/physics/PhysicsFixture.h"

namespace laga::test {
namespace {

// Runs each row of a table of collider pairs through a fresh physics world with the game's layer
// rules applied, swings one collider at the other and compares the number of entries with the
// row's verdict.
TEST(GameLayers, TheGameTableAndTheSameOwnerRuleDecideWhichBlowsCount) {
    using namespace GameLayers;
    struct Case {
        const char* name;
        int hitLayer;
        int volumeLayer;
        bool hitUnderVolumeOwner;
        bool enters;
    };
    // Two pairs appear with both owner settings: EnemyHit on Player and Default on Default each
    // enter when the owners differ and not when shared, so only the owner rule can explain the
    // change.
    const Case cases[] = {
        {"player weapon on enemy", PlayerHit, Enemy, false, true},
        {"player weapon on prop", PlayerHit, Prop, false, true},
        {"player weapon on player", PlayerHit, Player, false, false},
        {"player weapon on village geometry", PlayerHit, Static, false, false},
        {"enemy weapon on player", EnemyHit, Player, false, true},
        {"enemy weapon on enemy", EnemyHit, Enemy, false, false},
        {"enemy body on enemy", Enemy, Enemy, false, false},
        {"enemy volume on village geometry", Enemy, Static, false, false},
        {"enemy volume on player", Enemy, Player, false, true},
        {"enemy's own weapon on itself", EnemyHit, Player, true, false},
        {"default layers, same owner", Default, Default, true, false},
        {"default layers", Default, Default, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, so no collider or entry count carries over from the previous
        // one.
        PhysicsFixture f;
        applyDefaultLayerRules(f.world());
        // Compares an exact count, so a blow that entered twice would fail too.
        EXPECT_EQ(f.swingEntries(c.hitLayer, c.volumeLayer, c.hitUnderVolumeOwner),
                  c.enters ? 1 : 0);
    }
}

}  // namespace
}  // namespace laga::test
