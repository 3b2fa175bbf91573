#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace laga {

class Stats;
namespace net {
class NetAvatar;
}

/// The online avatar's movement: every copy is tagged "Enemy", the owned one then "Player";
/// only the owning client switches the follow camera on and moves the avatar (remote copies
/// follow the layer's transform synchronisation).
class TP_Controller : public Component {
    LAGA_COMPONENT(TP_Controller)
public:
    float moveSpeed = 5;             ///< units per second; skills hold it at 0
    float rotationSpeed = 10;        ///< turn factor per physics step
    Ref<Transform> head;             ///< the point the follow camera orbits
    Ref<Transform> cameraTransform;  ///< the follow camera's transform
    Ref<Rigidbody> rb;               ///< the rigid body, owning client only
    bool IsRunning = false;          ///< the last movement step moved the avatar
    Ref<net::NetAvatar> _avatar;     ///< gives the ownership flag
    Ref<GameObject> Camera;          ///< the follow camera object, activated when owned
    Ref<Stats> stats;                ///< its isKnock stops movement

    void start() override;
    void update() override;
    void reflect(FieldVisitor& v) override;
};

}  // namespace laga
