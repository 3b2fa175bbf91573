#include "enemies/SpawnPoints.h"

#include <vector>

#include "enemies/EnemyAnomali.h"
#include "enemies/EnemyStats.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace laga {

namespace {

bool isEnemy(const GameObject& o) {
    return !o.removing() && o.tag() == "Enemy";
}

}  // namespace

const Transform* freeSpawnPoint(Scene& scene, Random& random,
                                std::span<const Ref<Transform>> points) {
    if (points.empty()) return nullptr;
    // The standing enemies, found through the scene's lists by type rather than by casting
    // every component of every enemy: a fighter stands while alive, an anomaly (an enemy
    // without fighter stats) while it is not dying.
    std::vector<Vec3> taken;
    for (const EnemyStats* s : scene.findAll<EnemyStats>())
        if (!s->isDead && isEnemy(s->gameObject())) taken.push_back(s->transform().position());
    for (const EnemyAnomali* a : scene.findAll<EnemyAnomali>())
        if (!a->dying() && isEnemy(a->gameObject()) && !a->getComponent<EnemyStats>())
            taken.push_back(a->transform().position());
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
