#include "enemies/EnemySpawn.h"

#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace laga {

void EnemySpawn::SpawnEnemyNew() {
    if (SpawnPostions.empty()) return;
    const auto& point =
        SpawnPostions[random().range(0, static_cast<int32_t>(SpawnPostions.size()))];
    if (!point) return;
    scene().instantiate(enemyTemplate.name, point->position(), Quat::identity());
}

void EnemySpawn::reflect(FieldVisitor& v) {
    v.field("enemyTemplate", enemyTemplate.name);
    v.refs("SpawnPostions", SpawnPostions);
}

const MethodTable& EnemySpawn::methods() const {
    static const MethodTable table = MethodTable().add("SpawnEnemyNew", &EnemySpawn::SpawnEnemyNew);
    return table;
}

}  // namespace laga
