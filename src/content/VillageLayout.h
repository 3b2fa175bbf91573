#pragma once
// Where things stand in the village of the single-player scene: the same data builds the
// colliders, the navigation mesh and the visuals.

#include <span>

#include "platform/core/Math.h"

namespace laga::content {

struct Placed {
    Vec3 position;
    float yaw = 0;    ///< degrees
    int variant = 0;  ///< which model of its kind
};

struct FenceRun {
    Vec3 from, to;
};

/// Half the side of the square village ground, in units.
inline constexpr float kVillageHalfSize = 40;

std::span<const Placed> villageHouses();
std::span<const Placed> villageTrees();
std::span<const FenceRun> villageFences();
std::span<const Placed> villageCrates();
Placed villageWell();
Placed villageKentongan();
Placed villageBedug();
Vec3 playerStart();
std::span<const Vec3> fighterSpawnPoints();
std::span<const Vec3> anomalySpawnPoints();
/// Spot `i` of `n` on rings 7 to 16 units around the player's start, where extra enemies for
/// demos and measurements stand.
Vec3 ringAroundPlayerStart(int i, int n);

}  // namespace laga::content
