/*
 * Prepares the avatar for its role at start and then, on the owning client, runs the shared
 * movement step each frame unless Stats reports a knock-down.
 */
#include "online/TP_Controller.h"

#include "avatar/MovementStep.h"
#include "avatar/TP_Cam.h"
#include "online/Stats.h"
#include "platform/net/NetAvatar.h"

namespace laga {

void TP_Controller::start() {
    _avatar = gameObject().getComponentRef<net::NetAvatar>();
    stats = gameObject().getComponentRef<Stats>();
    // Set before the ownership test, so a remote copy, or an object without a NetAvatar, keeps
    // this tag when start() returns early.
    gameObject().setTag("Enemy");
    if (!_avatar || !_avatar->isMine()) return;
    gameObject().setTag("Player");
    if (Camera) Camera->setActive(true);
    if (cameraTransform)
        if (auto* cam = cameraTransform->gameObject().getComponent<TP_Cam>()) cam->target = head;
    rb = gameObject().getComponentRef<Rigidbody>();
}

void TP_Controller::update() {
    if (!_avatar || !_avatar->isMine()) return;
    if (stats && stats->isKnock) return;
    // moveSpeed is read afresh each frame, so a skill that holds it at 0 takes effect on the next
    // step.
    runMovementStep(scene(), cameraTransform.get(), rb.get(), moveSpeed, rotationSpeed, IsRunning);
}

void TP_Controller::reflect(FieldVisitor& v) {
    v.field("moveSpeed", moveSpeed);
    v.field("rotationSpeed", rotationSpeed);
    v.ref("head", head);
    v.ref("cameraTransform", cameraTransform);
    v.ref("rb", rb);
    v.field("IsRunning", IsRunning);
    v.ref("_avatar", _avatar);
    v.ref("Camera", Camera);
    v.ref("stats", stats);
}

}  // namespace laga
