/*
 * Measures the distance to each tagged enemy every frame, stopping at the first one in range, and
 * switches the music to match.
 */
#include "services/Detect_Enemy.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace laga {

bool Detect_Enemy::enemyNear() const {
    const Vec3 here = transform().position();
    for (GameObject* enemy : scene().findAllWithTag("Enemy")) {
        if (enemy == &gameObject()) continue;  // an enemy's own music ignores itself
        if (distance(here, enemy->transform().position()) <= detectionRadius) return true;
    }
    return false;
}

void Detect_Enemy::update() {
    if (!battleMusic) return;
    const bool near = enemyNear();
    // Asking isPlaying first avoids a call every frame, and restarts music that ran out while an
    // enemy is still near.
    if (near && !battleMusic->isPlaying())
        battleMusic->play();
    else if (!near && battleMusic->isPlaying())
        battleMusic->stop();
}

void Detect_Enemy::reflect(FieldVisitor& v) {
    v.field("detectionRadius", detectionRadius);
    v.ref("battleMusic", battleMusic);
}

}  // namespace laga
