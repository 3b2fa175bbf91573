#pragma once
// The pursuit shared by enemy fighters and anomalies: chase the "Player"-tagged object over
// the navigation mesh while it is within detection range, stop within attack range, and start
// an attack whenever the cooldown since the last one has run out.

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"

namespace laga {

class Pursuer : public Component {
public:
    float detectionRange = 10;  ///< chase within this distance; drawn at creation
    float attackRange = 2;      ///< stop and attack within this distance
    float attackCooldown = 2;   ///< seconds between attack starts; drawn at creation
    float lastAttackTime = 0;   ///< game time of the last attack start
    Ref<Transform> player;      ///< the target; found by tag "Player" at creation if unset
    Ref<NavMeshAgent> agent;    ///< the agent on the same object
    Ref<Animator> animator;     ///< the controller on the same object
    bool isAttacking = false;   ///< from an attack's start to its final step

    /// Resumes the agent, heads for the player, "run" on.
    void ChasePlayer();
    /// Stops the agent, zeroes its velocity, "run" off.
    void StopChase();

protected:
    /// Creation steps; `detection` and `cooldown` are inclusive draw ranges, `speed` too.
    struct Draws {
        int detectionLo, detectionHi, cooldownLo, cooldownHi, speedLo, speedHi;
    };
    void setUpPursuit(const Draws& draws);
    /// Steps 1-4 of the per-frame pursuit; false when there is no player.
    bool pursue();
    /// Straight-line distance to the player.
    [[nodiscard]] float distanceToPlayer() const;
    /// The chase-or-stop decision at the end of an attack.
    void decideAfterAttack();
    /// Begins an attack: flag, stop; the derived class does the rest in `Attack`.
    void beginAttack();
    /// Starts the derived class's attack sequence.
    virtual void startAttack() = 0;
    void reflectPursuit(FieldVisitor& v);
};

}  // namespace laga
