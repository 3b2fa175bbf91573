#pragma once
// The choice of a spawn point for a replacement enemy.

#include <span>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace laga {

class Scene;
class Random;

/// Horizontal distance, in units, within which a standing enemy takes a spawn point.
inline constexpr float kSpawnPointTakenWithin = 1.5f;

/// One of `points`, drawn uniformly (one draw from `random`) among those that no standing enemy
/// takes (a living fighter or an anomaly that is not dying, within `kSpawnPointTakenWithin`),
/// or among all of them when every one is taken. Null when `points` is empty or the drawn
/// point is gone.
const Transform* freeSpawnPoint(Scene& scene, Random& random,
                                std::span<const Ref<Transform>> points);

}  // namespace laga
