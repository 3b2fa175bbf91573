#pragma once
// Private to src/platform/physics/: the records that tie collider and body components to their
// Bullet objects, and the state of a world. Nothing outside this folder includes this header.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace laga {

class GameObject;

namespace detail {

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 fromBt(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline Quat fromBt(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}

/// Friction of every surface; two surfaces combine by multiplying.
inline constexpr btScalar kFriction = 0.6f;

/// Marks what a Bullet collision object stands for (its user index).
enum ObjectKind : int { kSoloObject = 1, kBodyObject = 2 };

/// Where a collider currently is in Bullet.
enum class Role {
    None,  ///< not in Bullet (disabled, or waiting for the next refresh)
    Solo,  ///< its own static collision object (static collider or trigger volume)
    Part,  ///< a child shape of its object's rigid body
};

/// What a collider's Bullet shape was built from; a difference means a rebuild.
struct ShapeKey {
    ColliderShape kind = ColliderShape::Box;
    Vec3 dims;    // box size, sphere (radius), capsule (radius, height)
    Vec3 center;  // a mesh bakes it into its vertices, a body part into its child offset
    Vec3 scale;
    const void* meshVertices = nullptr;
    const void* meshIndices = nullptr;
    std::size_t vertexCount = 0;
    std::size_t indexCount = 0;
    bool operator==(const ShapeKey&) const = default;
};

struct BodyRec;

struct ColliderRec {
    Collider* collider = nullptr;
    uint32_t slot = 0;
    uint32_t id = 0;       // fresh each time the collider is enabled; 0 while disabled
    bool wanted = false;   // enabled on an active object
    bool trigger = false;  // isTrigger when the current role was chosen
    int layer = 0;         // the layer it was put into the broadphase with
    Role role = Role::None;
    BodyRec* body = nullptr;  // while a Part
    bool hasKey = false;
    ShapeKey key;
    std::unique_ptr<btCollisionShape> shape;  // user pointer: this record
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btCollisionObject> object;  // while Solo
    // Its world pose as the step's change check found it (valid in the step `poseStep`).
    btTransform pose;
    uint64_t poseStep = 0;
};

struct BodyRec {
    Rigidbody* rigidbody = nullptr;
    uint32_t slot = 0;
    bool wanted = false;  // enabled on an active object
    bool inWorld = false;
    bool shapeDirty = true;
    // Settings the Bullet body was built with.
    bool kinematic = false;
    float mass = 1;
    bool useGravity = true;
    bool freezeRotation = false;
    btCompoundShape compound;
    std::unique_ptr<btRigidBody> body;  // user pointer: this record
    std::vector<ColliderRec*> parts;
    // The object's pose after the last write-back; a different pose means the game moved it.
    Vec3 lastPosition;
    Quat lastRotation;
    // A kinematic body's pose target for this step.
    bool moved = false;
    Vec3 movedPosition;
    Quat movedRotation;
};

/// A pair of colliders that counts for trigger entries; `key` orders it.
struct TriggerPair {
    uint64_t key = 0;
    uint32_t slotA = 0, idA = 0;  // the collider with the lower id
    uint32_t slotB = 0, idB = 0;
    bool operator<(const TriggerPair& o) const { return key < o.key; }
};

/// Skips the dynamics narrowphase for pairs that never touch: trigger volumes (found apart,
/// after the step), layers that don't meet, a body and colliders on or below its own object.
class Dispatcher final : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* config, const PhysicsWorld::Impl& world)
        : btCollisionDispatcher(config), world_(world) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

private:
    const PhysicsWorld::Impl& world_;
};

/// Keeps broadphase pairs that can matter: layers that meet (each proxy's group holds its
/// layers, its mask the layers they meet), and a trigger volume or a dynamic body on either
/// side.
struct BroadphaseFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

}  // namespace detail

struct PhysicsWorld::Impl {
    explicit Impl(Scene& scene);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // registration
    detail::ColliderRec& colliderRec(Collider& c);
    detail::BodyRec& bodyRec(Rigidbody& rb);
    void freeCollider(detail::ColliderRec& rec);
    void freeBody(detail::BodyRec& rec);

    // bringing changes in
    void checkChanges();
    void refresh();
    void detach(detail::ColliderRec& rec);
    void attachSolo(detail::ColliderRec& rec);
    void bodyOut(detail::BodyRec& body);
    void rebuildBody(detail::BodyRec& body);
    void buildShape(detail::ColliderRec& rec, const detail::ShapeKey& key);
    /// Puts a solo object or a body into Bullet with its layers as broadphase group and mask.
    void addSolo(detail::ColliderRec& rec);
    void addBody(detail::BodyRec& body);
    /// After the layer table changed: every object goes through the broadphase again.
    void refilterAll();
    [[nodiscard]] detail::ShapeKey keyOf(const Collider& c) const;
    [[nodiscard]] detail::ShapeKey keyOf(const Collider& c, Vec3 scale) const;
    [[nodiscard]] detail::BodyRec* bodyFor(const detail::ColliderRec& rec) const;

    // stepping
    void placeBeforeStep(float dt);
    void writeBack();
    /// Moves colliders without a body to their objects' poses (only those that moved); with
    /// `carriers`, only those at or below one of them.
    void placeSolos(const std::vector<const GameObject*>* carriers = nullptr);
    /// After the simulation: colliders riding on moved bodies follow, dynamic bodies' bounds.
    void placeAfterStep();
    void findTriggerPairs();
    void deliverEntries();
    [[nodiscard]] detail::ColliderRec* live(uint32_t slot, uint32_t id) const;

    // rules
    [[nodiscard]] bool meet(int a, int b) const;
    [[nodiscard]] int layerOf(const btCollisionObject& o) const;
    /// The layers of an object's colliders (a body has one per part), as a mask.
    [[nodiscard]] uint32_t layersOf(const btCollisionObject& o) const;
    /// The layers that some layer in `layers` meets, as a mask.
    [[nodiscard]] uint32_t meetsOf(uint32_t layers) const;

    Scene& scene;
    btDefaultCollisionConfiguration config;
    detail::Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    detail::BroadphaseFilter filter;
    btDiscreteDynamicsWorld world;

    std::array<uint32_t, PhysicsLayers::kCount> meets;
    std::vector<std::unique_ptr<detail::ColliderRec>> colliders;  // by slot; null where free
    std::vector<uint32_t> freeColliderSlots;
    std::vector<std::unique_ptr<detail::BodyRec>> bodies;  // by slot; null where free
    std::vector<uint32_t> freeBodySlots;
    uint32_t nextId = 1;
    uint64_t step = 0;   // fixed steps begun, for the poses found in a step
    bool dirty = false;  // something waits for `refresh`
    // Collider slots whose place in the world may have to change (enabled, made a trigger or
    // a solid); `refresh` looks at these alone unless a body came or went (`recheckAll`).
    std::vector<uint32_t> recheck;
    bool recheckAll = false;
    bool layersDirty = false;  // the layer table changed since the objects were filtered

    std::vector<detail::TriggerPair> pairs;          // counting after this step
    std::vector<detail::TriggerPair> previousPairs;  // counting after the previous step
    std::vector<detail::TriggerPair> entries;        // new this step
    std::vector<const GameObject*> carriers;         // objects the last write-back moved
};

}  // namespace laga
