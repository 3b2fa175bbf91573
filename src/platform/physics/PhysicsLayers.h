#pragma once
// Collision layers: every collider sits on one layer (0..31), and the world's layer table says
// which layers meet. Pairs whose layers don't meet neither touch nor report trigger entries.

#include <cstdint>

namespace laga {

class PhysicsWorld;

/// Named layers of the game's scenes.
namespace PhysicsLayers {
inline constexpr int Default = 0;    ///< anything not placed elsewhere
inline constexpr int Static = 1;     ///< village geometry: ground, houses, fences, trees, the well
inline constexpr int Player = 2;     ///< the avatar's body and its receiving trigger volume
inline constexpr int PlayerHit = 3;  ///< the avatar's weapon and skill hit colliders
inline constexpr int Enemy = 4;      ///< enemy bodies and their receiving trigger volumes
inline constexpr int EnemyHit = 5;   ///< enemy weapon and skill hit colliders
inline constexpr int Prop = 6;       ///< trigger volumes of props that answer a strike
/// Number of layers; valid layers are 0 to kCount - 1.
inline constexpr int kCount = 32;
}  // namespace PhysicsLayers

/// A layer mask with every layer set.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
/// The mask bit of `layer` (0..31).
constexpr uint32_t layerBit(int layer) {
    return 1u << static_cast<uint32_t>(layer);
}

/// Sets the game's layer table. Every pair of layers meets except:
///
/// | layer     | does not meet                  |
/// |-----------|--------------------------------|
/// | PlayerHit | any layer but Enemy and Prop   |
/// | EnemyHit  | any layer but Player           |
/// | Enemy     | Enemy                          |
///
/// So enemies never hurt enemies (and pass through each other; the navigation crowd keeps
/// them apart), a player's hit collider never hurts the player, and hit colliders pass through
/// village geometry without entries. A fighter's own hit colliders never reach its own volume
/// anyway (the same-owner rule, see PhysicsWorld). Resets the whole table first, so it may be
/// called at any time.
void applyDefaultLayerRules(PhysicsWorld& world);

/// The default table plus PlayerHit meeting Player: for rooms where every avatar (own and
/// others') is a Player-layer object with PlayerHit weapons; the same-owner rule keeps each
/// avatar's weapons off its own volume.
void applyOnlineLayerRules(PhysicsWorld& world);

}  // namespace laga
