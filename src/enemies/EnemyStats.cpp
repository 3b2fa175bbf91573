/*
 * Keeps a fighter's health from its naming at start to its removal. A trigger contact is looked up
 * by the other object's tag, and a known hit goes to `TakeDamage()` and then `DamagedFX()`. When
 * health runs out, `isDead` is set and `Die()` stops the pursuit, pays the reward, asks for a
 * replacement and starts the delayed removal. `isDead` also decides what the update shows over the
 * head.
 */
#include "enemies/EnemyStats.h"

#include "enemies/EnemyAI.h"
#include "enemies/EnemySpawn.h"
#include "foundation/HitTable.h"
#include "foundation/StatsUIOffline.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

namespace laga {

void EnemyStats::start() {
    animator = gameObject().getComponentRef<Animator>();
    if (auto* hud = scene().findInstance<StatsUIOffline>())
        statsLocal = hud->refAs<StatsUIOffline>();
    const int32_t count = static_cast<int32_t>(enemyNames.size());
    const std::string base = count > 0 ? enemyNames[random().range(0, count)] : std::string();
    // The number runs from 0 to 8999, so base "A" and draw 42 give "A42"; with no base names the
    // name is the number alone. Names are not checked for duplicates.
    enemyName = base + std::to_string(random().range(0, 9000));
    gameObject().setName(enemyName);
    if (nameText) nameText->text = enemyName;
}

void EnemyStats::update() {
    if (HealthBarUI) HealthBarUI->setActive(!isDead);
    if (knockIcon) knockIcon->setActive(isDead);
    if (healthBar) healthBar->setFillAmount(health / 100);
}

void EnemyStats::onTriggerEnter(Collider& other) {
    if (isDead) return;
    const HitEffect* hit = lookUpHit(other.gameObject().tag());
    if (!hit) return;
    TakeDamage(hit->damage);
    // Damage comes first, so after a killing blow `isDead` is already set and no hit effect plays.
    DamagedFX(hit->effectIndex);
}

void EnemyStats::TakeDamage(int32_t damage) {
    if (isDead) return;
    health -= static_cast<float>(damage);
    if (health <= 0) {
        health = 0;
        // Set before `Die()` so that later hits return early. With 10 health left, a hit of 25
        // gives -15, which is raised to 0 before the bar reads it.
        isDead = true;
        Die();
    }
}

void EnemyStats::DamagedFX(int32_t index) {
    if (!isDead) playHitEffect(hitFx, index);
}

// Has no check of its own and relies on `TakeDamage()` to call it once; a second call would pay
// and spawn again.
void EnemyStats::Die() {
    // An attack still waiting out its cooldown sees the disabled component when it resumes and
    // does not take up the chase again.
    if (auto* ai = gameObject().getComponent<EnemyAI>()) ai->setEnabled(false);
    if (animator) animator->setBool("knock", true);
    if (knockIcon) knockIcon->setActive(true);
    if (HealthBarUI) HealthBarUI->setActive(false);
    if (statsLocal) {
        statsLocal->AddCoin(kReward);
        statsLocal->addKill();
    }
    if (auto* spawner = scene().findInstance<EnemySpawn>())
        spawner->SpawnEnemyNew();
    else
        log().warning("EnemyStats: no EnemySpawn in the scene, the fallen fighter is not replaced");
    if (animator) animator->play("knock");
    startSequence(Clear());
}

Sequence EnemyStats::Clear() {
    co_await seconds(kClearTime);
    scene().destroy(gameObject());
}

void EnemyStats::reflect(FieldVisitor& v) {
    v.refs("hitFx", hitFx);
    v.field("health", health);
    v.ref("healthBar", healthBar);
    v.ref("HealthUI", HealthUI);
    v.ref("knockIcon", knockIcon);
    v.ref("HealthBarUI", HealthBarUI);
    v.ref("nameText", nameText);
    v.field("enemyName", enemyName);
    v.field("enemyNames", enemyNames);
    v.field("isDead", isDead);
    v.ref("animator", animator);
    v.ref("statsLocal", statsLocal);
}

const MethodTable& EnemyStats::methods() const {
    static const MethodTable table = MethodTable()
                                         .add("TakeDamage", &EnemyStats::TakeDamage)
                                         .add("DamagedFX", &EnemyStats::DamagedFX)
                                         .add("Die", &EnemyStats::Die);
    return table;
}

}  // namespace laga
