#pragma once

#include "platform/physics/Collider.h"

namespace laga {

/// A sphere collider. Under non-uniform scale it uses the largest scale axis.
class SphereCollider final : public Collider {
    LAGA_COMPONENT(SphereCollider)
public:
    /// Creation settings: `addComponent<SphereCollider>(SphereCollider::Settings{.radius = 2})`.
    struct Settings {
        float radius = 0.5f;  ///< local units
        Vec3 center;          ///< local offset of the sphere's centre
        bool isTrigger = false;
        int layer = 0;  ///< 0..31
    };
    SphereCollider();
    explicit SphereCollider(const Settings& settings);

    /// Radius in local units, before scaling; default 0.5.
    float radius = 0.5f;

    [[nodiscard]] ColliderShape shape() const override { return ColliderShape::Sphere; }
    void reflect(FieldVisitor& visitor) override;
};

}  // namespace laga
