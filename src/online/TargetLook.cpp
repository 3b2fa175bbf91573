/*
 * The owner samples cameraTarget and sends its pose to the others each frame; SyncTransform()
 * stores it there, and their next update() applies it.
 */
#include "online/TargetLook.h"

#include "platform/core/GameObject.h"

namespace laga {

void TargetLook::update() {
    if (!isMine()) {
        // Until a first pose arrives, this applies the fields' initial values.
        transform().setPosition(syncedPosition);
        transform().setRotation(syncedRotation);
        return;
    }
    // Without a target nothing is sent, and remote copies hold the last pose.
    if (!cameraTarget) return;
    syncedPosition = cameraTarget->position();
    syncedRotation = cameraTarget->rotation();
    invokeOthers("SyncTransform", syncedPosition, syncedRotation);
}

void TargetLook::SyncTransform(Vec3 pos, Quat rot) {
    syncedPosition = pos;
    syncedRotation = rot;
}

void TargetLook::reflect(FieldVisitor& v) {
    v.ref("cameraTarget", cameraTarget);
    v.field("syncedPosition", syncedPosition);
    v.field("syncedRotation", syncedRotation);
}

const MethodTable& TargetLook::methods() const {
    static const MethodTable table = MethodTable().add("SyncTransform", &TargetLook::SyncTransform);
    return table;
}

}  // namespace laga
