#include "enemies/SpawnPoints.h"

#include <vector>

#include "enemies/EnemyAnomali.h"
#include "enemies/EnemyStats.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace laga {

namespace {

bool standing(const GameObject& enemy) {
    if (enemy.removing()) return false;
    if (const auto* s = enemy.getComponent<EnemyStats>()) return !s->isDead;
    if (const auto* a = enemy.getComponent<EnemyAnomali>()) return !a->dying();
    return false;
}

}  // namespace

const Transform* freeSpawnPoint(Scene& scene, Random& random,
                                std::span<const Ref<Transform>> points) {
    if (points.empty()) return nullptr;
    std::vector<Vec3> taken;
    for (GameObject* e : scene.findAllWithTag("Enemy"))
        if (standing(*e)) taken.push_back(e->transform().position());
    std::vector<std::size_t> free;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!points[i]) continue;
        const Vec3 p = points[i]->position();
        bool isTaken = false;
        for (const Vec3& t : taken)
            isTaken |= Vec3{t.x - p.x, 0, t.z - p.z}.length() < kSpawnPointTakenWithin;
        if (!isTaken) free.push_back(i);
    }
    if (free.empty()) {
        const auto& point = points[random.range(0, static_cast<int32_t>(points.size()))];
        return point ? point.get() : nullptr;
    }
    return points[free[random.range(0, static_cast<int32_t>(free.size()))]].get();
}

}  // namespace laga
