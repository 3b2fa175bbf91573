/*
 * Passes movement and knock-down state on to the animator and the running sound.
 */
#include "avatar/Animation_Controller_Offline.h"

#include "avatar/TP_Controller_Offline.h"
#include "platform/core/GameObject.h"

namespace laga {

void Animation_Controller_Offline::start() {
    anim = gameObject().getComponentRef<Animator>();
    tpController = gameObject().getComponentRef<TP_Controller_Offline>();
}

void Animation_Controller_Offline::update() {
    if (anim) anim->setBool("knock", isKnock);
    // While knocked down, this method leaves "run", the sound and IsRunning at their last values.
    if (isKnock) return;
    if (anim) anim->setBool("run", IsRunning);
    const bool skillRunning = skill && skill->holdsAvatar();
    if (runSound) runSound->setEnabled(IsRunning && !skillRunning);
    // Read last, so "run" and the sound above used the value fetched in the previous update.
    if (tpController) IsRunning = tpController->IsRunning;
}

void Animation_Controller_Offline::reflect(FieldVisitor& v) {
    v.ref("tpController", tpController);
    v.ref("anim", anim);
    v.ref("skill", skill);
    v.ref("runSound", runSound);
    v.field("isKnock", isKnock);
    v.field("IsRunning", IsRunning);
}

}  // namespace laga
