/*
 * Drives the animator and the run sound from two synchronised flags. The owning client refreshes
 * IsRunning from TP_Controller, while remote copies never fetch that component and use the flag as
 * received.
 */
#include "online/Animation_Controller.h"

#include "online/TP_Controller.h"
#include "platform/core/GameObject.h"

namespace laga {

void Animation_Controller::start() {
    anim = gameObject().getComponentRef<Animator>();
    if (isMine()) tpController = gameObject().getComponentRef<TP_Controller>();
}

void Animation_Controller::update() {
    if (anim) anim->setBool("knock", isKnock);
    // A knock holds "run", the run sound and IsRunning at their last values until the flag clears.
    if (isKnock) return;
    if (anim) anim->setBool("run", IsRunning);
    const bool skillRunning = skill && skill->holdsAvatar();
    if (runSound) runSound->setEnabled(IsRunning && !skillRunning);
    // Copied last, so on the owner the lines above work with the previous update's value.
    if (isMine() && tpController) IsRunning = tpController->IsRunning;
}

void Animation_Controller::reflect(FieldVisitor& v) {
    v.ref("tpController", tpController);
    v.ref("anim", anim);
    v.ref("skill", skill);
    v.ref("runSound", runSound);
    v.synced("IsRunning", IsRunning);
    v.synced("isKnock", isKnock);
}

}  // namespace laga
