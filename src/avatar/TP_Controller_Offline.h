#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace laga {

class StatsOffline;

/// The single-player avatar's movement: tags the avatar "Player", switches its follow camera
/// on, and turns stick input into velocity and orientation relative to the camera. Any
/// deflection moves at full speed.
class TP_Controller_Offline : public Component {
    LAGA_COMPONENT(TP_Controller_Offline)
public:
    float moveSpeed = 5;             ///< units per second; skills hold it at 0
    float rotationSpeed = 10;        ///< turn factor per physics step
    Ref<Transform> head;             ///< the point the follow camera orbits
    Ref<Transform> cameraTransform;  ///< the follow camera's transform
    Ref<Rigidbody> rb;               ///< the avatar's rigid body, found at creation
    bool IsRunning = false;          ///< the last movement step moved the avatar
    Ref<GameObject> Camera;          ///< the follow camera object, activated at creation
    Ref<StatsOffline> stats;         ///< the avatar's health; its isKnock stops movement

    void start() override;
    void update() override;
    void reflect(FieldVisitor& v) override;
};

}  // namespace laga
