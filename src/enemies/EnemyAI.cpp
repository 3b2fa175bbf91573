/*
 * Gives a fighter its pursuit ranges and runs its attacks as timed sequences. Each update hands
 * over to `pursue()`, which starts `Attack()` through `startAttack()` when the player is close and
 * the cooldown has passed. The sequence picks a strike or a skill, arms the matching collider,
 * waits out the cooldown and then hands movement back to the pursuit.
 */
#include "enemies/EnemyAI.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace laga {

void EnemyAI::start() {
    setUpPursuit({.detectionLo = 10,
                  .detectionHi = 29,
                  .cooldownLo = 2,
                  .cooldownHi = 4,
                  .speedLo = 8,
                  .speedHi = 12});
}

void EnemyAI::update() {
    pursue();
}

Sequence EnemyAI::Attack() {
    beginAttack();
    const int r = random().range(0, 10);
    const int n = random().range(1, 4);
    // The draw gives 0 to 9, so 0 to 6 choose the strike and 7 to 9 the skill.
    if (r <= 6) {
        if (animator) animator->play("Attack" + std::to_string(n));
        if (hitCollider) {
            hitCollider->gameObject().setTag("hit");
            hitCollider->setEnabled(true);
        }
    } else {
        if (animator) animator->play("skill" + std::to_string(n));
        if (skillCollider) {
            // The tag carries the same number as the animation, and is set before the collider is
            // enabled so that a contact finds the right one.
            skillCollider->gameObject().setTag("skill" + std::to_string(n));
            skillCollider->setEnabled(true);
        }
    }
    PlayAttackSound();
    // `pursue()` does not look at `isAttacking` before starting an attack, so this stamp must
    // precede the wait; otherwise a new attack would start on every update in range.
    lastAttackTime = time();
    co_await seconds(attackCooldown);
    // A dead fighter's disabled pursuit takes no decision here.
    if (enabled())
        decideAfterAttack();
    else
        isAttacking = false;
}

void EnemyAI::PlayAttackSound() {
    if (attackSounds.empty()) return;
    const int i = random().range(0, static_cast<int32_t>(attackSounds.size()));
    if (auto& s = attackSounds[i]) s->play();
}

void EnemyAI::reflect(FieldVisitor& v) {
    reflectPursuit(v);
    v.refs("attackSounds", attackSounds);
    v.ref("hitCollider", hitCollider);
    v.ref("skillCollider", skillCollider);
}

const MethodTable& EnemyAI::methods() const {
    static const MethodTable table = MethodTable()
                                         .add("ChasePlayer", &EnemyAI::ChasePlayer)
                                         .add("StopChase", &EnemyAI::StopChase)
                                         .add("PlayAttackSound", &EnemyAI::PlayAttackSound);
    return table;
}

}  // namespace laga
