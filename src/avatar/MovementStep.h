#pragma once
// The avatar's movement step, shared by the single-player and the networked movement
// components: stick input turned into velocity and orientation relative to the camera.

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace laga {

/// Moves `rb` by the scene's input at `moveSpeed` relative to `camera` and turns it towards the
/// movement. Sets `isRunning` to whether it moved; without a rigid body nothing changes.
void runMovementStep(Scene& scene, Transform* camera, Rigidbody* rb, float moveSpeed,
                     float rotationSpeed, bool& isRunning);

}  // namespace laga
