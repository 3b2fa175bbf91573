#pragma once

#include "platform/physics/Collider.h"

namespace laga {

/// A box collider, axis-aligned in its object's local space.
class BoxCollider final : public Collider {
    LAGA_COMPONENT(BoxCollider)
public:
    /// Creation settings: `addComponent<BoxCollider>(BoxCollider::Settings{.size = {1, 2, 1}})`.
    struct Settings {
        Vec3 size{1, 1, 1};  ///< full extents in local units
        Vec3 center;         ///< local offset of the box's centre
        bool isTrigger = false;
        int layer = 0;  ///< 0..31
    };
    BoxCollider();
    explicit BoxCollider(const Settings& settings);

    /// Full extents along the local x, y and z axes, before scaling; default (1, 1, 1).
    Vec3 size{1, 1, 1};

    [[nodiscard]] ColliderShape shape() const override { return ColliderShape::Box; }
    void reflect(FieldVisitor& visitor) override;
};

}  // namespace laga
