#pragma once
// A rigid body: makes its object move under gravity, forces and contacts (dynamic), or lets the
// game move it while it pushes dynamic bodies aside (kinematic). Its shape is made of the
// enabled solid (non-trigger) box, sphere and capsule colliders on its own object; trigger
// volumes and colliders on child objects stay apart from it. The body's origin and centre of
// mass are its object's origin.

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace laga {

class PhysicsWorld;
namespace detail {
struct BodyRec;
}

/// How `Rigidbody::addForce` applies its vector.
enum class ForceMode {
    Force,    ///< newtons, applied over the next physics step (cleared after it)
    Impulse,  ///< newton-seconds, changes the velocity at once by impulse / mass
};

class Rigidbody final : public Component {
    LAGA_COMPONENT(Rigidbody)
public:
    /// Creation settings: `addComponent<Rigidbody>(Rigidbody::Settings{.freezeRotation = true})`.
    struct Settings {
        float mass = 1;  ///< kilograms
        bool isKinematic = false;
        bool useGravity = true;
        bool freezeRotation = false;
        float drag = 0;  ///< per second
    };
    Rigidbody();
    explicit Rigidbody(const Settings& settings);

    /// Mass in kilograms, above 0; default 1. Ignored while kinematic.
    float mass = 1;
    /// Moved only by the game (transform, movePosition, moveRotation); pushes dynamic bodies.
    bool isKinematic = false;
    /// Gravity (0, -9.81, 0) acts on the body.
    bool useGravity = true;
    /// No angular motion from contacts or forces (characters stay upright); moveRotation still
    /// turns the body.
    bool freezeRotation = false;
    /// Linear drag per second: each step scales the velocity by 1 / (1 + drag · dt); default 0.
    float drag = 0;

    /// Linear velocity in units per second.
    [[nodiscard]] Vec3 velocity() const;
    /// Sets the linear velocity (dynamic bodies); kept until contacts, gravity or drag change it.
    void setVelocity(Vec3 velocity);
    /// The body's world rotation (its object's).
    [[nodiscard]] Quat rotation() const;
    /// Turns the body to `rotation` at the next physics step; the object follows after it.
    void moveRotation(Quat rotation);
    /// The body's world position (its object's).
    [[nodiscard]] Vec3 position() const;
    /// Moves the body to `position` at the next physics step (a kinematic body sweeps there and
    /// pushes what is in the way; a dynamic body is placed there).
    void movePosition(Vec3 position);
    /// Adds a force or an impulse through the centre of mass (dynamic bodies only).
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);

    /// Lists "enabled", the settings fields and "velocity".
    void reflect(FieldVisitor& visitor) override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    detail::BodyRec* rec_ = nullptr;
    Vec3 pendingVelocity_;              // until the body exists
    Vec3 pendingForce_;                 // until the body exists
    std::optional<Vec3> movePosition_;  // applied at the next step
    std::optional<Quat> moveRotation_;
};

}  // namespace laga
