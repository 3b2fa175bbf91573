#pragma once
// Collision layers: every collider sits on one layer (0..31), and the world's layer table
// (`PhysicsWorld::setLayersMeet`) says which layers meet; every pair meets until the game says
// otherwise. Pairs whose layers don't meet neither touch nor report trigger entries. What each
// layer holds and the table are the game's (foundation/GameLayers.h).

#include <cstdint>

namespace laga {

namespace PhysicsLayers {
inline constexpr int Default = 0;  ///< the layer of a collider that names none
/// Number of layers; valid layers are 0 to kCount - 1.
inline constexpr int kCount = 32;
}  // namespace PhysicsLayers

/// A layer mask with every layer set.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
/// The mask bit of `layer` (0..31).
constexpr uint32_t layerBit(int layer) {
    return 1u << static_cast<uint32_t>(layer);
}

}  // namespace laga
