/*
 * Turns the two movement axes into a camera-relative velocity and a gradual turn of the body
 * towards it.
 */
#include "avatar/MovementStep.h"

#include "foundation/InputNames.h"
#include "platform/input/Input.h"

namespace laga {

void runMovementStep(Scene& scene, Transform* camera, Rigidbody* rb, float moveSpeed,
                     float rotationSpeed, bool& isRunning) {
    const Input* input = scene.service<Input>();
    const float h = input ? input->controls().axis(kHorizontal) : 0;
    const float v = input ? input->controls().axis(kVertical) : 0;
    Vec3 forward{}, right{};
    if (camera) {
        forward = camera->forward();
        // Without this, a camera tilted down would put part of the speed into y, which is dropped
        // below, and walking would slow.
        forward.y = 0;
        forward = forward.normalized();
        right = camera->right();
    }
    // Half a push, h 0.5 and v 0, still gives length 1, and a diagonal is no faster; no input must
    // stay zero for the test below.
    const Vec3 direction = (forward * v + right * h).normalized();
    const Vec3 move = direction * moveSpeed;
    if (!rb) return;
    const Vec3 velocity = rb->velocity();
    if (move.length() > 0) {
        // Keeping the body's own y lets a fall go on undisturbed.
        rb->setVelocity({move.x, velocity.y, move.z});
        const Quat look = Quat::lookRotation(move, Vec3::up());
        // The factor uses the physics step even though this runs once per frame.
        const float t = clamp01(rotationSpeed * scene.clock().fixedDeltaTime);
        rb->moveRotation(nlerp(rb->rotation(), look, t));
        isRunning = true;
    } else {
        rb->setVelocity({0, velocity.y, 0});
        isRunning = false;
    }
}

}  // namespace laga
