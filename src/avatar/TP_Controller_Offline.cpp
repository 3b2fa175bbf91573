/*
 * Sets up the avatar's object and camera once, then drives its rigid body from the movement axes
 * each frame. The calculation has the same steps as runMovementStep, so a change to one must be
 * repeated in the other if both are to move alike. IsRunning is the result that the animation
 * controller reads.
 */
#include "avatar/TP_Controller_Offline.h"

#include "avatar/StatsOffline.h"
#include "avatar/TP_Cam.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "foundation/InputNames.h"

namespace laga {

void TP_Controller_Offline::start() {
    stats = gameObject().getComponentRef<StatsOffline>();
    gameObject().setTag("Player");
    if (Camera) Camera->setActive(true);
    // TP_Cam neither orbits nor zooms until it has a target; this gives it the head.
    if (cameraTransform)
        if (auto* cam = cameraTransform->gameObject().getComponent<TP_Cam>()) cam->target = head;
    rb = gameObject().getComponentRef<Rigidbody>();
}

void TP_Controller_Offline::update() {
    // While knocked down no input is read, and velocity and IsRunning stay as the last step left
    // them.
    if (stats && stats->isKnock) return;
    const Input* input = scene().service<Input>();
    const float h = input ? input->controls().axis(kHorizontal) : 0;
    const float v = input ? input->controls().axis(kVertical) : 0;
    Vec3 forward{}, right{};
    if (cameraTransform) {
        forward = cameraTransform->forward();
        forward.y = 0;
        forward = forward.normalized();
        right = cameraTransform->right();
    }
    const Vec3 direction = (forward * v + right * h).normalized();
    // When a skill holds moveSpeed at 0, move is zero whatever the input, so the last branch stops
    // the body and clears IsRunning.
    const Vec3 move = direction * moveSpeed;
    if (!rb) return;
    const Vec3 velocity = rb->velocity();
    if (move.length() > 0) {
        rb->setVelocity({move.x, velocity.y, move.z});
        const Quat look = Quat::lookRotation(move, Vec3::up());
        // The factor uses the physics step even though this runs once per frame.
        const float t = clamp01(rotationSpeed * clock().fixedDeltaTime);
        // The body turns only while moving, so on stopping it keeps the facing it had reached.
        rb->moveRotation(nlerp(rb->rotation(), look, t));
        IsRunning = true;
    } else {
        rb->setVelocity({0, velocity.y, 0});
        IsRunning = false;
    }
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
