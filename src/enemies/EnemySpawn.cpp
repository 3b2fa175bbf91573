/*
 * Creates one copy of the fighter template on request at a point chosen by `freeSpawnPoint()`;
 * `EnemyStats::Die()` calls it for each fallen fighter.
 */
#include "enemies/EnemySpawn.h"

#include "enemies/SpawnPoints.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace laga {

void EnemySpawn::SpawnEnemyNew() {
    const Transform* point = freeSpawnPoint(scene(), random(), SpawnPostions);
    // Without a usable point the request is dropped and not retried.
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
