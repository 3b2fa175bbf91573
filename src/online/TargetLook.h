#pragma once

#include "platform/core/Transform.h"
#include "platform/net/NetworkedComponent.h"

namespace laga {

/// Streams the pose of the owned avatar's camera target to the remote copies, which place this
/// object there every frame.
class TargetLook : public net::NetworkedComponent {
    LAGA_COMPONENT(TargetLook)
public:
    Ref<Transform> cameraTarget;  ///< the transform whose pose the owner streams
    Vec3 syncedPosition{};        ///< last pose sampled (owner) or received (remote copy)
    Quat syncedRotation = Quat::identity();

    void update() override;
    /// Stores a received pose.
    void SyncTransform(Vec3 pos, Quat rot);
    void reflect(FieldVisitor& v) override;
    const MethodTable& methods() const override;
};

}  // namespace laga
