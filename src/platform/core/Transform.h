#pragma once

#include "platform/core/Math.h"

namespace laga {

class GameObject;

/// A transform's place in the world: position, rotation and per-axis scale.
struct WorldFrame {
    Vec3 position;
    Quat rotation;
    Vec3 scale;

    /// A point of the transform's local space in world space.
    [[nodiscard]] Vec3 point(Vec3 local) const {
        return position + rotation * Vec3{scale.x * local.x, scale.y * local.y, scale.z * local.z};
    }
};

/// Position, rotation and scale of a scene object, relative to its parent's transform.
/// Scale is applied per axis without shear.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& gameObject() const { return owner_; }
    [[nodiscard]] Transform* parent() const;

    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vec3::one();

    /// World position, rotation and scale at once (one walk down the chain of parents).
    [[nodiscard]] WorldFrame world() const;
    /// World position in world units.
    [[nodiscard]] Vec3 position() const;
    void setPosition(Vec3 world);
    /// World rotation.
    [[nodiscard]] Quat rotation() const;
    void setRotation(Quat world);
    /// World scale per axis.
    [[nodiscard]] Vec3 lossyScale() const;
    /// World Euler angles in degrees.
    [[nodiscard]] Vec3 eulerAngles() const { return rotation().eulerAngles(); }

    [[nodiscard]] Vec3 forward() const { return rotation() * Vec3::forward(); }
    [[nodiscard]] Vec3 right() const { return rotation() * Vec3::right(); }
    [[nodiscard]] Vec3 up() const { return rotation() * Vec3::up(); }

    /// Turns the transform so that its forward axis points at `target`.
    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());
    /// Turns a point from local space into world space.
    [[nodiscard]] Vec3 transformPoint(Vec3 local) const;
    /// Turns a point from world space into local space.
    [[nodiscard]] Vec3 inverseTransformPoint(Vec3 world) const;

private:
    GameObject& owner_;
};

}  // namespace laga
