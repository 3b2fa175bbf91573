/*
 * Reads attack input on the owning client only and sends combo steps and the collider's state as
 * broadcasts, using names that methods() lists. The collider goes on with a step and off once the
 * pause check passes, which also returns the combo to 0.
 */
#include "online/Attack.h"

#include "foundation/InputNames.h"
#include "foundation/Platform.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/net/NetAvatar.h"

namespace laga {

void Attack::start() {
    _avatar = gameObject().getComponentRef<net::NetAvatar>();
}

void Attack::update() {
    // Remote copies only obey the broadcasts.
    if (!isMine()) return;
    const Input* input = scene().service<Input>();
    // The mouse counts only in Windows mode and the on-screen button only in Android mode, so with
    // neither flag set no attack starts here.
    if (input && input->getMouseButtonDown(0) && canAttack && Platform::Windows) AttackNow();
    if (input && input->controls().pressed(kAttack) && canAttack && Platform::Android) AttackNow();
    // The switch-off is broadcast too, because playStep broadcast the switch-on.
    if (pauseIsOver()) {
        comboStep = 0;
        broadcast("ColliderHit", false);
    }
}

void Attack::playStep(int32_t combo) {
    broadcast("AttackNowRPC", combo);
    broadcast("ColliderHit", true);
}

void Attack::ColliderHit(bool active) {
    if (Bcollider) Bcollider->setEnabled(active);
}

void Attack::reflect(FieldVisitor& v) {
    reflectCombo(v);
    v.ref("_avatar", _avatar);
}

const MethodTable& Attack::methods() const {
    static const MethodTable table = MethodTable()
                                         .add("AttackNowRPC", &Attack::AttackNowRPC)
                                         .add("ColliderHit", &Attack::ColliderHit)
                                         .add("PlayAttackSound", &Attack::PlayAttackSound);
    return table;
}

}  // namespace laga
