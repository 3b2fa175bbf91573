/*
 * Counts accepted presses into combo steps and times the cooldown after each. `AttackNow` leaves
 * the canAttack test to its caller, as well as the reset of comboStep once `pauseIsOver` holds.
 */
#include "actions/MeleeCombo.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace laga {

void MeleeCombo::awake() {
    if (!animator) animator = gameObject().getComponentRef<Animator>();
}

void MeleeCombo::AttackNow() {
    // A press while knocked down leaves no trace: no time stamp, no step.
    if (isKnock) return;
    lastAttackTime = time();
    comboStep += 1;
    // Presses 1 to 3 play their steps; the fourth plays nothing and only starts the long cooldown.
    // With the default times, the 1.5 s reset in `Attack_Offline` comes before the 3 s cooldown
    // ends, so the next accepted press plays step 1.
    if (comboStep >= 4) {
        comboStep = 1;
        startSequence(Cooldown(maxComboCooldown));
        return;
    }
    playStep(comboStep);
    startSequence(Cooldown(comboDelay));
}

Sequence MeleeCombo::Cooldown(float seconds) {
    canAttack = false;
    // Qualified because the parameter hides the function of the same name.
    co_await laga::seconds(seconds);
    canAttack = true;
}

void MeleeCombo::AttackNowRPC(int32_t combo) {
    if (animator) animator->play("Attack" + std::to_string(combo));
}

void MeleeCombo::PlayAttackSound() {
    if (attackSounds.empty()) return;
    const int index = random().range(0, static_cast<int32_t>(attackSounds.size()));
    if (auto& s = attackSounds[index]) s->play();
}

void MeleeCombo::reflectCombo(FieldVisitor& v) {
    v.ref("animator", animator);
    v.field("comboResetTime", comboResetTime);
    v.field("comboDelay", comboDelay);
    v.field("maxComboCooldown", maxComboCooldown);
    v.ref("Bcollider", Bcollider);
    v.field("comboStep", comboStep);
    v.field("lastAttackTime", lastAttackTime);
    v.field("canAttack", canAttack);
    v.refs("attackSounds", attackSounds);
    v.field("isKnock", isKnock);
}

}  // namespace laga
