#include "avatar/TP_Controller_Offline.h"

#include "avatar/MovementStep.h"
#include "avatar/StatsOffline.h"
#include "avatar/TP_Cam.h"
#include "platform/core/Scene.h"

namespace laga {

void TP_Controller_Offline::start() {
    stats = gameObject().getComponentRef<StatsOffline>();
    gameObject().setTag("Player");
    if (Camera) Camera->setActive(true);
    if (cameraTransform)
        if (auto* cam = cameraTransform->gameObject().getComponent<TP_Cam>()) cam->target = head;
    rb = gameObject().getComponentRef<Rigidbody>();
}

void TP_Controller_Offline::update() {
    if (stats && stats->isKnock) return;
    runMovementStep(scene(), cameraTransform.get(), rb.get(), moveSpeed, rotationSpeed, IsRunning);
}

void TP_Controller_Offline::reflect(FieldVisitor& v) {
    v.field("moveSpeed", moveSpeed);
    v.field("rotationSpeed", rotationSpeed);
    v.ref("head", head);
    v.ref("cameraTransform", cameraTransform);
    v.ref("rb", rb);
    v.field("IsRunning", IsRunning);
    v.ref("Camera", Camera);
    v.ref("stats", stats);
}

}  // namespace laga
