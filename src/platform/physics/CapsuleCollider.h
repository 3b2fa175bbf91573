#pragma once

#include "platform/physics/Collider.h"

namespace laga {

/// A capsule collider along the local y axis: a cylinder with a half sphere at each end.
/// The radius scales with the larger of the x and z scales, the height with the y scale.
class CapsuleCollider final : public Collider {
    LAGA_COMPONENT(CapsuleCollider)
public:
    /// Creation settings: `addComponent<CapsuleCollider>(CapsuleCollider::Settings{.center =
    /// {0, 1, 0}})` stands a 2-unit capsule on its object's origin.
    struct Settings {
        float radius = 0.5f;  ///< local units
        float height = 2.0f;  ///< local units, end to end including both caps
        Vec3 center;          ///< local offset of the capsule's centre
        bool isTrigger = false;
        int layer = 0;  ///< 0..31
    };
    CapsuleCollider();
    explicit CapsuleCollider(const Settings& settings);

    /// Radius of the caps and the cylinder in local units; default 0.5.
    float radius = 0.5f;
    /// Total height from end to end including the caps, local units; default 2. A height below
    /// twice the radius gives a sphere.
    float height = 2.0f;

    [[nodiscard]] ColliderShape shape() const override { return ColliderShape::Capsule; }
    void reflect(FieldVisitor& visitor) override;
};

}  // namespace laga
