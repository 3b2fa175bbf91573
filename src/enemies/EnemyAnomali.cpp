#include "enemies/EnemyAnomali.h"

#include "enemies/AnomaliSpawnw.h"
#include "foundation/HitTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

namespace laga {

void EnemyAnomali::start() {
    // The cooldown draw has bounds 1 and 2, so every anomaly strikes once a second.
    setUpPursuit({.detectionLo = 10,
                  .detectionHi = 19,
                  .cooldownLo = 1,
                  .cooldownHi = 1,
                  .speedLo = 5,
                  .speedHi = 6});
}

void EnemyAnomali::update() {
    if (!pursue()) return;  // without a player the bar is not refreshed either
    if (healthBar) healthBar->setFillAmount(health / 100);
}

Sequence EnemyAnomali::Attack() {
    beginAttack();
    if (animator) animator->play("attack");
    if (hitCollider) hitCollider->setEnabled(true);
    lastAttackTime = time();
    co_await seconds(attackCooldown);
    decideAfterAttack();
}

void EnemyAnomali::onTriggerEnter(Collider& other) {
    const HitEffect* hit = lookUpHit(other.gameObject().tag());
    if (!hit) return;
    TakeDamage(hit->damage);
    DamagedFX(hit->effectIndex);
}

void EnemyAnomali::TakeDamage(int32_t damage) {
    // A second blow in the frame of the death meets the object before its removal; it is
    // ignored, so one death makes one effect and one replacement.
    if (dying_) return;
    health -= static_cast<float>(damage);
    if (health > 0) return;
    health = 0;
    dying_ = true;
    if (spawnFxDeath && !deathFX.empty())
        scene().instantiate(deathFX.name, spawnFxDeath->position(), Quat::identity());
    if (auto* spawner = scene().findInstance<AnomaliSpawnw>())
        spawner->SpawnEnemyNew();
    else
        log().warning("EnemyAnomali: no AnomaliSpawnw in the scene, the anomaly is not replaced");
    scene().destroy(gameObject());
}

void EnemyAnomali::DamagedFX(int32_t index) {
    playHitEffect(hitFx, index);
}

void EnemyAnomali::reflect(FieldVisitor& v) {
    reflectPursuit(v);
    v.ref("hitCollider", hitCollider);
    v.refs("hitFx", hitFx);
    v.field("health", health);
    v.ref("healthBar", healthBar);
    v.field("deathFX", deathFX.name);
    v.ref("spawnFxDeath", spawnFxDeath);
}

const MethodTable& EnemyAnomali::methods() const {
    static const MethodTable table = MethodTable()
                                         .add("ChasePlayer", &EnemyAnomali::ChasePlayer)
                                         .add("StopChase", &EnemyAnomali::StopChase)
                                         .add("TakeDamage", &EnemyAnomali::TakeDamage)
                                         .add("DamagedFX", &EnemyAnomali::DamagedFX);
    return table;
}

}  // namespace laga
