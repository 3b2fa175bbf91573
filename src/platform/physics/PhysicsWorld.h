#pragma once
// The physics world of a scene, built on Bullet (the only code that includes Bullet headers
// lives beside this file). All of it runs on the game thread.
//
// One fixed step (`fixedStep`, run by the scene, see Scene.h):
//  1. Colliders and bodies enabled, disabled or changed since the last step are brought in.
//  2. Kinematic bodies and colliders without a dynamic body (static colliders and trigger
//     volumes, which may have moved with their parents) take their objects' poses; a dynamic
//     body whose object the game moved is placed there; movePosition/moveRotation apply.
//  3. The simulation advances once by dt, with gravity (0, -9.81, 0).
//  4. Dynamic bodies write their poses back to their objects; colliders without a body follow
//     their (possibly moved) objects again.
//  5. Trigger entries are found and delivered.
//
// Trigger entries. A pair of colliders counts while, after the step, they overlap, at least
// one is a trigger volume, both are enabled on objects active in the hierarchy, their layers
// meet, and they are not under the same root object (the same-owner rule: a fighter's own
// weapon and skill colliders never reach its own trigger volume). A pair that counts now and
// did not at the previous step is an entry. An entry is told only to the trigger volume's own
// object: when the first collider is a trigger volume every component on its object gets
// `onTriggerEnter(second)`, then, when the second is one, every component on its object gets
// `onTriggerEnter(first)`. An object whose solid collider is entered by someone else's trigger
// hears nothing, so a receiver that carries a solid body beside its receiving volume hears one
// blow once. Parents are never told. Entries are delivered in a fixed order (the colliders'
// enabling order). Disabling a collider (or deactivating its object) drops its pairs, so
// enabling one that already overlaps gives a new entry at the next step.
//
// Callbacks may disable colliders, deactivate or destroy objects and create new objects and
// colliders. A collider disabled by a callback receives and causes no further entries from that
// step; destroyed objects are removed at the end of the frame, so they keep receiving until
// then; new colliders take part from the next step.
//
// Solid contacts happen between non-trigger colliders whose layers meet; a body never touches
// the colliders on its own object or below it. A body takes the layer of its first collider.
// Friction 0.6 on every surface, no bounce.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsLayers.h"

namespace laga {

class Collider;
class Rigidbody;

/// Where a ray met a collider.
struct RaycastHit {
    Vec3 point;                    ///< world position of the hit
    Vec3 normal;                   ///< unit surface normal at the hit, facing the ray
    float distance = 0;            ///< from the ray's origin, world units
    Collider* collider = nullptr;  ///< the collider hit
};

class PhysicsWorld final : public SceneSystem {
public:
    static constexpr std::string_view kSystemName = "PhysicsWorld";  ///< its rows in kSystemTable
    /// Gravity in units per second squared.
    static constexpr Vec3 kGravity{0, -9.81f, 0};

    /// The physics world of `scene`, made on first use.
    static PhysicsWorld& of(Scene& scene);

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    /// One fixed step of `dt` seconds (usually 0.02); see the step order above.
    void fixedStep(float dt) override;

    /// Whether colliders on layers `a` and `b` (0..31) touch and report entries; symmetric.
    /// By default every pair of layers meets.
    void setLayersMeet(int a, int b, bool meet);
    [[nodiscard]] bool layersMeet(int a, int b) const;

    /// The nearest collider along the ray from `origin` in `direction` (need not be unit
    /// length) within `maxDistance` world units, among layers in `layerMask`; trigger volumes
    /// only when `hitTriggers`. A ray that starts inside a box, sphere or capsule does not hit
    /// it; a reach beyond 100000 units is cut there. Colliders are where the last step left
    /// them (plus any enabled since).
    [[nodiscard]] std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                    uint32_t layerMask = kAllLayers,
                                                    bool hitTriggers = false);
    /// Every collider among layers in `layerMask` that overlaps the sphere at `center` with
    /// `radius`, each once; trigger volumes only when `hitTriggers`.
    [[nodiscard]] std::vector<Collider*> overlapSphere(Vec3 center, float radius,
                                                       uint32_t layerMask,
                                                       bool hitTriggers = false);

    /// Colliders currently taking part (enabled, on active objects).
    [[nodiscard]] int colliderCount() const;
    /// Rigid bodies currently taking part.
    [[nodiscard]] int bodyCount() const;

    /// The world's private state (PhysicsInternal.h, inside this folder only).
    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;

    // Called by the components (see Collider.cpp and Rigidbody.cpp).
    void colliderEnabled(Collider& collider);
    void colliderDisabled(Collider& collider);
    void colliderDestroyed(Collider& collider);
    void bodyEnabled(Rigidbody& body);
    void bodyDisabled(Rigidbody& body);
    void bodyDestroyed(Rigidbody& body);

    std::unique_ptr<Impl> impl_;
};

}  // namespace laga
