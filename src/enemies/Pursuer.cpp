/*
 * Moves an enemy towards the player and decides when it attacks. `setUpPursuit()` must run first
 * to draw the ranges and find the agent, animator and player; `pursue()` then chases, stops or
 * calls `startAttack()` by distance. An attack brackets itself with `beginAttack()` and
 * `decideAfterAttack()`, and `isAttacking` holds back movement decisions in between.
 */
#include "enemies/Pursuer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace laga {

void Pursuer::setUpPursuit(const Draws& d) {
    // Draws are whole numbers from an inclusive lower to an exclusive upper bound.
    detectionRange = static_cast<float>(random().range(d.detectionLo, d.detectionHi + 1));
    // Adding 1 makes the upper value reachable: bounds 2 and 4 draw from 2 up to but not including
    // 5, while 1 and 1 give exactly 1.
    attackCooldown = static_cast<float>(random().range(d.cooldownLo, d.cooldownHi + 1));
    agent = gameObject().getComponentRef<NavMeshAgent>();
    animator = gameObject().getComponentRef<Animator>();
    const int speed = random().range(d.speedLo, d.speedHi + 1);
    if (agent) agent->speed = static_cast<float>(speed);
    // A player reference assigned beforehand is kept; the tag search only fills an empty one.
    if (!player)
        if (GameObject* p = scene().findWithTag("Player")) player = p->transformRef();
}

// Callers must check `player` first, as it is dereferenced here.
float Pursuer::distanceToPlayer() const {
    return distance(transform().position(), player->position());
}

bool Pursuer::pursue() {
    if (!player) return false;
    const float d = distanceToPlayer();
    if (!isAttacking) {
        // With an attack range of 2 and a detection range of 15, the enemy stands at 2, chases at
        // 2.5 and at 15, and stands again at 15.5.
        if (d <= attackRange || d > detectionRange)
            StopChase();
        else
            ChasePlayer();
    }
    // Tested even during an attack, so the attack itself must update `lastAttackTime`.
    if (d <= attackRange && time() - lastAttackTime >= attackCooldown) startAttack();
    return true;
}

void Pursuer::ChasePlayer() {
    if (agent) {
        if (agent->isStopped()) agent->setStopped(false);
        if (player) agent->setDestination(player->position());
    }
    if (animator) animator->setBool("run", true);
}

void Pursuer::StopChase() {
    if (agent) {
        agent->setStopped(true);
        // Clearing the velocity as well keeps the agent from sliding on after the stop.
        agent->setVelocity({});
    }
    if (animator) animator->setBool("run", false);
}

void Pursuer::beginAttack() {
    isAttacking = true;
    StopChase();
}

void Pursuer::decideAfterAttack() {
    isAttacking = false;
    if (!player) return;
    const float d = distanceToPlayer();
    if (attackRange < d && d <= detectionRange)
        ChasePlayer();
    else
        StopChase();
}

void Pursuer::reflectPursuit(FieldVisitor& v) {
    v.field("detectionRange", detectionRange);
    v.field("attackRange", attackRange);
    v.field("attackCooldown", attackCooldown);
    v.field("lastAttackTime", lastAttackTime);
    v.ref("player", player);
    v.ref("agent", agent);
    v.ref("animator", animator);
    v.field("isAttacking", isAttacking);
}

}  // namespace laga
