#pragma once
// The game's collision layers and which of them meet. The physics world only offers layers
// (0..31, layer 0 the default) and a table of which pairs meet; what each layer holds and the
// table the village plays with are the game's, here.

#include <cstdint>

#include "platform/physics/PhysicsLayers.h"

namespace laga {

class PhysicsWorld;

/// Named layers of the game's scenes (layer 0 is the engine's `PhysicsLayers::Default`).
namespace GameLayers {
inline constexpr int Default = PhysicsLayers::Default;  ///< anything not placed elsewhere
inline constexpr int Static = 1;     ///< village geometry: ground, houses, fences, trees, the well
inline constexpr int Player = 2;     ///< the avatar's body and its receiving trigger volume
inline constexpr int PlayerHit = 3;  ///< the avatar's weapon and skill hit colliders
inline constexpr int Enemy = 4;      ///< enemy bodies and their receiving trigger volumes
inline constexpr int EnemyHit = 5;   ///< enemy weapon and skill hit colliders
inline constexpr int Prop = 6;       ///< trigger volumes of props that answer a strike
/// What blocks sight: the follow camera's collision and a name tag hidden behind a house.
inline constexpr uint32_t kSightBlockers = layerBit(Default) | layerBit(Static);
}  // namespace GameLayers

/// Sets the game's layer table. Every pair of layers meets except:
///
/// | layer     | does not meet                  |
/// |-----------|--------------------------------|
/// | PlayerHit | any layer but Enemy and Prop   |
/// | EnemyHit  | any layer but Player           |
/// | Enemy     | Enemy, Static                  |
///
/// So enemies never hurt enemies (and pass through each other; the navigation crowd keeps
/// them apart), a player's hit collider never hurts the player, and hit colliders pass through
/// village geometry without entries. Enemies walk where the navigation mesh takes them, so
/// their bodies and receiving volumes need no pairs with the ground and houses they stand on
/// and pass (each such pair was an exact overlap test every step, and an entry nobody hears). A
/// fighter's own hit colliders never reach its own volume anyway (the same-owner rule, see
/// PhysicsWorld). Resets the whole table first, so it may be called at any time.
void applyDefaultLayerRules(PhysicsWorld& world);

/// The default table plus PlayerHit meeting Player: for rooms where every avatar (own and
/// others') is a Player-layer object with PlayerHit weapons; the same-owner rule keeps each
/// avatar's weapons off its own volume.
void applyOnlineLayerRules(PhysicsWorld& world);

}  // namespace laga
