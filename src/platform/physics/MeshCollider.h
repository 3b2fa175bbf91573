#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace laga {

/// A static triangle mesh collider for level geometry. It never joins a rigid body: on an
/// object with a Rigidbody it still stands where its object is. Mesh-against-mesh pairs report
/// nothing. The triangles are read when the collider is enabled, when its object's scale
/// changes and when either array is resized or reassigned; after editing the arrays in place,
/// disable and enable the collider.
class MeshCollider final : public Collider {
    LAGA_COMPONENT(MeshCollider)
public:
    /// Creation settings: `addComponent<MeshCollider>(MeshCollider::Settings{.vertices = v,
    /// .indices = i, .layer = 1})`.
    struct Settings {
        std::vector<Vec3> vertices;     ///< local positions
        std::vector<uint32_t> indices;  ///< three per triangle
        Vec3 center;                    ///< local offset added to every vertex
        bool isTrigger = false;
        int layer = 0;  ///< 0..31
    };
    MeshCollider();
    explicit MeshCollider(Settings settings);

    /// Vertex positions in local units.
    std::vector<Vec3> vertices;  // not reflected: geometry, set once when the level is built
    /// Vertex indices, three per triangle; triangles with an index out of range are skipped
    /// (with a warning in the log).
    std::vector<uint32_t> indices;  // not reflected: geometry, like vertices

    [[nodiscard]] ColliderShape shape() const override { return ColliderShape::Mesh; }
    void reflect(FieldVisitor& visitor) override;
};

}  // namespace laga
