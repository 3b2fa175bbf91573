#pragma once
// The base of every collider component: a shape on a scene object that either belongs to the
// object's rigid body (a solid collider on a Rigidbody's object), stands still where its
// object is (a static collider), or reports overlaps without pushing anything (a trigger
// volume). See PhysicsWorld for how trigger entries are found and delivered.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace laga {

class PhysicsWorld;
namespace detail {
struct ColliderRec;
}

/// The shape kinds a collider can have.
enum class ColliderShape { Box, Sphere, Capsule, Mesh };

/// A collider on a scene object. Its shape follows the object's world position and rotation and
/// scales with its lossy scale. It takes part in physics while it is enabled and its object is
/// active in the hierarchy; changes to its fields take effect at the next physics step.
class Collider : public Component {
public:
    /// True for a trigger volume: reports entries, never pushes or stops anything.
    bool isTrigger = false;
    /// Collision layer, 0..31 (see PhysicsLayers.h).
    int layer = 0;
    /// Offset of the shape's centre from the object's origin, in the object's local space.
    Vec3 center;

    /// The shape kind of this collider.
    [[nodiscard]] virtual ColliderShape shape() const = 0;

    /// The collider's tag is its object's tag ("hit", "skill1", ...).
    [[nodiscard]] const std::string& tag() const;
    void setTag(std::string tag);
    [[nodiscard]] bool compareTag(std::string_view tag) const;

    /// Lists "enabled", "isTrigger", "layer" and "center"; writing "enabled" enables or
    /// disables the collider.
    void reflect(FieldVisitor& visitor) override;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    detail::ColliderRec* rec_ = nullptr;
};

}  // namespace laga
