#include "actions/Attack_Offline.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "foundation/InputNames.h"

namespace laga {

void Attack_Offline::update() {
    const Input* input = scene().service<Input>();
    if (input && input->controls().pressed(kAttack) && canAttack) {
        AttackNow();
        // Logged also when the step was refused for knock-down.
        log().info("attack");
    }
    // Input is handled before the reset, so a press in the first frame past the reset time
    // still continues the combo.
    if (pauseIsOver()) {
        comboStep = 0;
        if (Bcollider) Bcollider->setEnabled(false);
    }
}

void Attack_Offline::playStep(int32_t combo) {
    AttackNowRPC(combo);
    if (Bcollider) Bcollider->setEnabled(true);
}

void Attack_Offline::ColliderHit(bool active) {
    if (Bcollider) Bcollider->setEnabled(active);
}

const MethodTable& Attack_Offline::methods() const {
    static const MethodTable table = MethodTable()
                                         .add("AttackNowRPC", &Attack_Offline::AttackNowRPC)
                                         .add("ColliderHit", &Attack_Offline::ColliderHit)
                                         .add("PlayAttackSound", &Attack_Offline::PlayAttackSound);
    return table;
}

}  // namespace laga
