/*
 * Draws one template and one spawn point on request and creates a copy there, doing nothing when
 * either list is empty.
 */
#include "enemies/AnomaliSpawnw.h"

#include "enemies/SpawnPoints.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace laga {

void AnomaliSpawnw::SpawnEnemyNew() {
    if (enemyTemplate.empty() || SpawnPostions.empty()) return;
    // The upper bound is exclusive, so three templates draw 0, 1 or 2.
    const auto& templ =
        enemyTemplate[random().range(0, static_cast<int32_t>(enemyTemplate.size()))];
    const Transform* point = freeSpawnPoint(scene(), random(), SpawnPostions);
    if (!point) return;
    scene().instantiate(templ.name, point->position(), Quat::identity());
}

void AnomaliSpawnw::reflect(FieldVisitor& v) {
    // The visitor gets a temporary list of names, so a change to it would not reach
    // `enemyTemplate`.
    std::vector<std::string> names;
    for (const auto& t : enemyTemplate) names.push_back(t.name);
    v.field("enemyTemplate", names);
    v.refs("SpawnPostions", SpawnPostions);
}

const MethodTable& AnomaliSpawnw::methods() const {
    static const MethodTable table =
        MethodTable().add("SpawnEnemyNew", &AnomaliSpawnw::SpawnEnemyNew);
    return table;
}

}  // namespace laga
