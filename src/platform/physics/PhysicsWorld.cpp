/*
 * Runs a scene's collision and rigid-body simulation on Bullet and answers ray and sphere queries.
 * Components report being enabled, disabled or destroyed; removals leave Bullet at once, while
 * arrivals are queued until refresh attaches them, alone or as part of a body's compound. A fixed
 * step looks for edited fields, refreshes, copies poses into Bullet, simulates, copies results
 * back, then compares trigger pairs with the previous step's and tells the receivers. Bullet's
 * objects and shapes point back at records held in slots, so a thing must leave Bullet before its
 * record or shape is freed.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

// Contents
//  1. helpers
//  2. filters (broadphase and dynamics narrowphase)
//  3. world set-up and registration
//  4. bringing changes in (roles, shapes, bodies)
//  5. the step (placing, write-back, trigger entries)
//  6. queries

namespace laga {

using detail::BodyRec;
using detail::ColliderRec;
using detail::fromBt;
using detail::Role;
using detail::toBt;
using detail::TriggerPair;

// ---- 1. helpers ----

namespace {

// Lower bound for shape sizes, and also for the mass of dynamic bodies, since Bullet takes a mass
// of zero to mean static.
constexpr float kMinExtent = 1e-4f;
/// Longer rays (an infinite reach, say) are cut to this many world units.
constexpr float kMaxRayLength = 1e5f;

Vec3 mul(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
Vec3 absv(Vec3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

// Two objects count as one owner when this returns the same address for both, which is how
// findTriggerPairs drops pairs within one hierarchy.
const GameObject& rootOf(const GameObject& o) {
    const GameObject* r = &o;
    while (r->parent()) r = r->parent();
    return *r;
}

/// True when `o` is `ancestor` or below it.
bool isWithin(const GameObject& o, const GameObject& ancestor) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

btTransform pose(Vec3 position, Quat rotation) {
    return btTransform(toBt(rotation), toBt(position));
}

/// World pose of a collider's own collision object: its centre, its object's rotation.
btTransform colliderPose(const Collider& c, const WorldFrame& w) {
    // A mesh has its centre baked into its vertices by buildShape, so adding it here would offset
    // the mesh twice.
    const Vec3 at = c.shape() == ColliderShape::Mesh ? w.position : w.point(c.center);
    return pose(at, w.rotation);
}
btTransform colliderPose(const Collider& c) {
    return colliderPose(c, c.transform().world());
}

// Reads the back pointer that buildShape sets, which leads from a compound's child shape to the
// collider it came from.
ColliderRec* recOf(const btCollisionShape* shape) {
    return shape ? static_cast<ColliderRec*>(shape->getUserPointer()) : nullptr;
}
// The user index says which record type the untyped user pointer holds, so it must be checked
// before the cast. A body's object gives null here, and a lone collider's gives null in bodyOf.
ColliderRec* soloOf(const btCollisionObject& o) {
    return o.getUserIndex() == detail::kSoloObject ? static_cast<ColliderRec*>(o.getUserPointer())
                                                   : nullptr;
}
BodyRec* bodyOf(const btCollisionObject& o) {
    return o.getUserIndex() == detail::kBodyObject ? static_cast<BodyRec*>(o.getUserPointer())
                                                   : nullptr;
}
// The object must carry one of the two record kinds; without a body record, soloOf is dereferenced
// unchecked.
const GameObject& objectOf(const btCollisionObject& o) {
    if (const BodyRec* b = bodyOf(o)) return b->rigidbody->gameObject();
    return soloOf(o)->collider->gameObject();
}
bool isTriggerObject(const btCollisionObject& o) {
    const ColliderRec* r = soloOf(o);
    return r && r->trigger;
}

// Folds any out-of-range layer to 0, which keeps shifts and table lookups in bounds: 31 stays 31,
// while 32 and -1 become 0.
int validLayer(int layer) {
    return layer >= 0 && layer < PhysicsLayers::kCount ? layer : 0;
}

}  // namespace

// ---- 2. filters ----

namespace detail {

// Decides whether a pair enters Bullet's pair cache at all. Bullet asks when a pair is added, not
// on every step, so whatever this reads may only change while the object is out of the world or be
// followed by taking it out and adding it again.
bool BroadphaseFilter::needBroadphaseCollision(btBroadphaseProxy* pa, btBroadphaseProxy* pb) const {
    // The layer table is symmetric, so one side's mask against the other's group says it.
    if (!(pa->m_collisionFilterMask & pb->m_collisionFilterGroup)) return false;
    // A pair is worth keeping if one side is a trigger or a dynamic body. Two still colliders, or
    // a kinematic body and a still collider, can neither push each other nor report an entry, so
    // they are dropped.
    auto matters = [](const btBroadphaseProxy* p) {
        const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        if (const ColliderRec* r = soloOf(*o)) return r->trigger;
        if (const BodyRec* b = bodyOf(*o)) return !b->kinematic;
        return true;
    };
    return matters(pa) || matters(pb);
}

// Decides which cached pairs get contacts during the simulation. Triggers are refused here because
// findTriggerPairs tests them separately after the step.
bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (isTriggerObject(*a) || isTriggerObject(*b)) return false;
    if (!world_.meet(world_.layerOf(*a), world_.layerOf(*b))) return false;
    const BodyRec* ba = bodyOf(*a);
    const BodyRec* bb = bodyOf(*b);
    // A body doesn't collide with anything on its own object or below it, such as a mesh collider
    // that stays a separate static object on the same game object. Both directions are checked
    // because either side may be the body.
    if (ba && isWithin(objectOf(*b), ba->rigidbody->gameObject())) return false;
    if (bb && isWithin(objectOf(*a), bb->rigidbody->gameObject())) return false;
    return btCollisionDispatcher::needsCollision(a, b);
}

}  // namespace detail

// Row a holds one bit for each layer it meets: with meets[3] equal to 0b10010, layer 3 meets
// layers 1 and 4 only.
bool PhysicsWorld::Impl::meet(int a, int b) const {
    return (meets[validLayer(a)] >> validLayer(b)) & 1u;
}

// A body is one broadphase object for all its parts, so it carries the union of their layers:
// parts on layers 2 and 5 give 4 | 32 = 36. A body without parts gives 0 and so passes no mask
// test.
uint32_t PhysicsWorld::Impl::layersOf(const btCollisionObject& o) const {
    if (const BodyRec* b = bodyOf(o)) {
        uint32_t mask = 0;
        for (const ColliderRec* part : b->parts)
            mask |= layerBit(validLayer(part->collider->layer));
        return mask;
    }
    return layerBit(validLayer(soloOf(o)->collider->layer));
}

// The union of the rows lets a body through if any one of its parts could meet the other side.
// That is wider than the rule for a single part, so the trigger code checks the layers again for
// each collider pair.
uint32_t PhysicsWorld::Impl::meetsOf(uint32_t layers) const {
    uint32_t mask = 0;
    for (int layer = 0; layer < PhysicsLayers::kCount; ++layer)
        if (layers & layerBit(layer)) mask |= meets[layer];
    return mask;
}

// The record keeps the collider's layer as written, not folded to the valid range, because
// checkChanges compares it with the raw field. With the folded value stored, a collider on layer
// 40 would differ from its record on every step and be added anew each time.
void PhysicsWorld::Impl::addSolo(ColliderRec& rec) {
    rec.layer = rec.collider->layer;
    const uint32_t layers = layerBit(validLayer(rec.layer));
    world.addCollisionObject(rec.object.get(), static_cast<int>(layers),
                             static_cast<int>(meetsOf(layers)));
}

// The parts' layers are noted at the moment the masks are computed from them, so checkChanges can
// tell when a mask has gone stale. The body must be out of the world and its compound already
// built.
void PhysicsWorld::Impl::addBody(BodyRec& b) {
    for (ColliderRec* part : b.parts) part->layer = part->collider->layer;
    const uint32_t layers = layersOf(*b.body);
    world.addRigidBody(b.body.get(), static_cast<int>(layers), static_cast<int>(meetsOf(layers)));
    b.inWorld = true;
}

// Changing masks in place would leave the cached pairs as they were, so each attached object is
// removed, which drops its pairs, and added again under the new table. Trigger entries don't fire
// again for this, because they are compared by collider id and not by cached pair.
void PhysicsWorld::Impl::refilterAll() {
    layersDirty = false;
    for (auto& c : colliders)
        if (c && c->role == Role::Solo) {
            world.removeCollisionObject(c->object.get());
            addSolo(*c);
        }
    for (auto& b : bodies)
        if (b && b->inWorld) {
            world.removeRigidBody(b->body.get());
            addBody(*b);
        }
}

// In the dynamics a body stands for a single layer, that of its first part; rebuildBody sorts the
// parts, so this is the one in the lowest slot.
int PhysicsWorld::Impl::layerOf(const btCollisionObject& o) const {
    if (const BodyRec* b = bodyOf(o))
        return b->parts.empty() ? 0 : b->parts.front()->collider->layer;
    return soloOf(o)->collider->layer;
}

// ---- 3. world set-up and registration ----

PhysicsWorld::Impl::Impl(Scene& s)
    : scene(s), dispatcher(&config, *this), world(&dispatcher, &broadphase, &solver, &config) {
    world.setGravity(toBt(kGravity));
    // The pair cache asks this filter in place of Bullet's own group and mask test, so the filter
    // has to do that test itself.
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Bodies never sleep, so Bullet refreshes their bounds; colliders without a body sleep and
    // are refreshed by `placeSolos` only when they moved, which keeps still geometry in the
    // broadphase's static tree.
    world.setForceUpdateAllAabbs(false);
    // All bits set means every layer meets every other, which also starts the table off symmetric;
    // setLayersMeet keeps it so.
    meets.fill(0xFFFFFFFFu);
}

PhysicsWorld::Impl::~Impl() {
    // Take everything out of Bullet before the records go, and tell the components that the
    // world is gone (the scene drops its systems before its objects).
    for (auto& b : bodies) {
        if (!b) continue;
        if (b->inWorld) world.removeRigidBody(b->body.get());
        // With the record pointer cleared, a later disable or destroy call for this component
        // returns at once instead of reaching a freed record.
        b->rigidbody->rec_ = nullptr;
        b->rigidbody->world_ = nullptr;
    }
    for (auto& c : colliders) {
        if (!c) continue;
        if (c->role == Role::Solo) world.removeCollisionObject(c->object.get());
        c->collider->rec_ = nullptr;
        c->collider->world_ = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::of(Scene& scene) {
    return scene.system<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}

PhysicsWorld::~PhysicsWorld() = default;

// Changes both rows so that the table stays symmetric, which the broadphase filter relies on. A
// layer out of range asserts in debug builds and otherwise leaves the table alone; it isn't folded
// to 0 as it is when reading.
void PhysicsWorld::setLayersMeet(int a, int b, bool meetNow) {
    if (a < 0 || a >= PhysicsLayers::kCount || b < 0 || b >= PhysicsLayers::kCount) {
        assert(!"setLayersMeet: layers are 0..31");
        return;
    }
    auto set = [&](int x, int y) {
        if (meetNow)
            impl_->meets[x] |= layerBit(y);
        else
            impl_->meets[x] &= ~layerBit(y);
    };
    // Row a is enough to detect a change: in a symmetric table bit b of row a flips exactly when
    // bit a of row b does. Repeating a rule already in force therefore costs no refiltering.
    const uint32_t before = impl_->meets[a];
    set(a, b);
    set(b, a);
    // Objects already in the broadphase carry the old table in their masks.
    if (impl_->meets[a] != before) impl_->layersDirty = true;
}

bool PhysicsWorld::layersMeet(int a, int b) const {
    return impl_->meet(a, b);
}

// Counts enabled colliders, including those that are still waiting for refresh to attach them.
int PhysicsWorld::colliderCount() const {
    int n = 0;
    for (const auto& c : impl_->colliders)
        if (c && c->wanted) ++n;
    return n;
}

int PhysicsWorld::bodyCount() const {
    int n = 0;
    for (const auto& b : impl_->bodies)
        if (b && b->wanted) ++n;
    return n;
}

// Returns the collider's record, making one on first use in a freed slot if there is one. Records
// are allocated singly, so the pointers held by the component and by Bullet stay valid when the
// vector grows.
ColliderRec& PhysicsWorld::Impl::colliderRec(Collider& c) {
    if (c.rec_) return *c.rec_;
    uint32_t slot;
    if (!freeColliderSlots.empty()) {
        slot = freeColliderSlots.back();
        freeColliderSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(colliders.size());
        colliders.emplace_back();
    }
    colliders[slot] = std::make_unique<ColliderRec>();
    ColliderRec& rec = *colliders[slot];
    rec.collider = &c;
    rec.slot = slot;
    c.rec_ = &rec;
    return rec;
}

void PhysicsWorld::Impl::freeCollider(ColliderRec& rec) {
    // Has to come first: Bullet or a body's compound may still point at the object and shape that
    // the record owns.
    detach(rec);
    rec.collider->rec_ = nullptr;
    const uint32_t slot = rec.slot;
    colliders[slot].reset();
    freeColliderSlots.push_back(slot);
}

// Makes the Bullet body on first use but doesn't add it to the world; refresh does that after
// rebuildBody has filled the compound and set the real inertia. The body points at the compound
// inside the record, so the record must not move.
BodyRec& PhysicsWorld::Impl::bodyRec(Rigidbody& rb) {
    if (rb.rec_) return *rb.rec_;
    uint32_t slot;
    if (!freeBodySlots.empty()) {
        slot = freeBodySlots.back();
        freeBodySlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(bodies.size());
        bodies.emplace_back();
    }
    bodies[slot] = std::make_unique<BodyRec>();
    BodyRec& rec = *bodies[slot];
    rec.rigidbody = &rb;
    rec.slot = slot;
    const Transform& t = rb.transform();
    // These hold the pose last agreed between game and physics. Starting them at the current pose
    // keeps placeBeforeStep from taking the first step for a move made by the game.
    rec.lastPosition = t.position();
    rec.lastRotation = t.rotation();
    rec.kinematic = rb.isKinematic;
    const btScalar mass = rb.isKinematic ? 0 : std::max(rb.mass, kMinExtent);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &rec.compound, btVector3(0, 0, 0));
    info.m_startWorldTransform = pose(rec.lastPosition, rec.lastRotation);
    info.m_friction = detail::kFriction;
    info.m_restitution = 0;
    rec.body = std::make_unique<btRigidBody>(info);
    rec.body->setUserIndex(detail::kBodyObject);
    rec.body->setUserPointer(&rec);
    // Velocity and force given while there was no Bullet body are handed over here. A kinematic
    // body drops the force.
    rec.body->setLinearVelocity(toBt(rb.pendingVelocity_));
    if (!rb.isKinematic) rec.body->applyCentralForce(toBt(rb.pendingForce_));
    rb.pendingForce_ = {};
    rb.rec_ = &rec;
    return rec;
}

// Parts are taken from the back until none are left, since detach erases each one from the list.
// The velocity is read before the record goes and kept in the component, so a record made for it
// later starts with the same speed.
void PhysicsWorld::Impl::freeBody(BodyRec& rec) {
    while (!rec.parts.empty()) detach(*rec.parts.back());
    bodyOut(rec);
    recheckAll = true;  // its parts stand alone from now
    rec.rigidbody->pendingVelocity_ = fromBt(rec.body->getLinearVelocity());
    rec.rigidbody->rec_ = nullptr;
    const uint32_t slot = rec.slot;
    bodies[slot].reset();
    freeBodySlots.push_back(slot);
}

void PhysicsWorld::colliderEnabled(Collider& c) {
    ColliderRec& rec = impl_->colliderRec(c);
    // Enabling twice must not hand out a second id, or pairs that already overlap would count as
    // new entries.
    if (rec.wanted) return;
    rec.wanted = true;
    rec.id = impl_->nextId++;
    impl_->dirty = true;
    // Nothing is attached yet: the slot waits for refresh, which runs in the next fixed step or
    // query and by then sees the fields as the game has set them.
    impl_->recheck.push_back(rec.slot);
    if (c.layer != validLayer(c.layer))
        c.log().warning(
            fmt::format("collider on \"{}\" has layer {}; layers are 0..31, it counts "
                        "as layer 0",
                        c.gameObject().name(), c.layer));
}

// Leaves Bullet at once but keeps the record, its shape and its object, so enabling again with an
// unchanged shape needs no rebuild. Clearing the id also makes entries still queued for this
// collider fail the check in live.
void PhysicsWorld::colliderDisabled(Collider& c) {
    if (!c.rec_) return;
    ColliderRec& rec = *c.rec_;
    rec.wanted = false;
    rec.id = 0;  // its pairs are gone; enabling again starts afresh
    impl_->detach(rec);
}

void PhysicsWorld::colliderDestroyed(Collider& c) {
    if (!c.rec_) return;
    impl_->freeCollider(*c.rec_);
}

void PhysicsWorld::bodyEnabled(Rigidbody& rb) {
    BodyRec& rec = impl_->bodyRec(rb);
    rec.wanted = true;
    impl_->dirty = true;
    impl_->recheckAll = true;  // the colliders of its object join it
}

void PhysicsWorld::bodyDisabled(Rigidbody& rb) {
    if (!rb.rec_) return;
    BodyRec& rec = *rb.rec_;
    // Has to be cleared before the next refresh, where bodyFor reads it: the former parts then
    // find no body and become separate static objects.
    rec.wanted = false;
    while (!rec.parts.empty()) impl_->detach(*rec.parts.back());  // they stand alone from now
    impl_->bodyOut(rec);
    impl_->recheckAll = true;
}

void PhysicsWorld::bodyDestroyed(Rigidbody& rb) {
    if (!rb.rec_) return;
    impl_->freeBody(*rb.rec_);
}

// ---- 4. bringing changes in ----

detail::ShapeKey PhysicsWorld::Impl::keyOf(const Collider& c) const {
    return keyOf(c, c.transform().lossyScale());
}

// Gathers the values a shape is built from, so that comparing two keys tells whether it must be
// built again. The centre belongs to it because it is baked into mesh vertices and into the child
// offsets of a body's compound.
detail::ShapeKey PhysicsWorld::Impl::keyOf(const Collider& c, Vec3 scale) const {
    detail::ShapeKey k;
    k.kind = c.shape();
    k.scale = scale;
    k.center = c.center;
    switch (k.kind) {
        case ColliderShape::Box:
            k.dims = static_cast<const BoxCollider&>(c).size;
            break;
        case ColliderShape::Sphere:
            k.dims = {static_cast<const SphereCollider&>(c).radius, 0, 0};
            break;
        case ColliderShape::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(c);
            k.dims = {cap.radius, cap.height, 0};
            break;
        }
        case ColliderShape::Mesh: {
            const auto& m = static_cast<const MeshCollider&>(c);
            // A mesh is identified by the addresses and lengths of its arrays, not by their
            // contents, so the check costs the same for any mesh size. Overwriting vertices in
            // place leaves the key equal and the old shape in use.
            k.meshVertices = m.vertices.data();
            k.meshIndices = m.indices.data();
            k.vertexCount = m.vertices.size();
            k.indexCount = m.indices.size();
            break;
        }
    }
    return k;
}

// Replaces the shape of a record. The caller must first have taken the old shape out of Bullet, by
// removing the object or by bodyOut, because it is freed right here.
void PhysicsWorld::Impl::buildShape(ColliderRec& rec, const detail::ShapeKey& k) {
    // The shape goes before the mesh array, since a triangle mesh shape refers to that array.
    rec.shape.reset();
    rec.meshArray.reset();
    const Vec3 s = absv(k.scale);
    switch (k.kind) {
        case ColliderShape::Box: {
            // Bullet takes half extents. A size of (2, 1, 0) at scale 1 gives (1, 0.5, 0), and the
            // clamp below lifts the last to 0.0001, so a flat box still has some thickness.
            Vec3 half = mul(absv(k.dims), s) * 0.5f;
            half = {std::max(half.x, kMinExtent), std::max(half.y, kMinExtent),
                    std::max(half.z, kMinExtent)};
            auto box = std::make_unique<btBoxShape>(toBt(half));
            // The margin sits inside the box; keep it from swallowing thin boxes.
            const float smallest = std::min({half.x, half.y, half.z});
            box->setMargin(std::min<btScalar>(box->getMargin(), smallest * 0.5f));
            rec.shape = std::move(box);
            break;
        }
        case ColliderShape::Sphere: {
            // A sphere can't be stretched, so the largest axis scale counts: radius 0.5 at scale
            // (1, 2, 3) becomes 1.5.
            const float r = std::abs(k.dims.x) * std::max({s.x, s.y, s.z});
            rec.shape = std::make_unique<btSphereShape>(std::max(r, kMinExtent));
            break;
        }
        case ColliderShape::Capsule: {
            const float r = std::max(std::abs(k.dims.x) * std::max(s.x, s.z), kMinExtent);
            // The collider's height includes both caps, while Bullet wants only the straight part
            // between them. Radius 0.5 and height 2 at scale (1, 2, 1) give r = 0.5 and h = 4, so
            // 3 is passed. If the height is less than two radii, 0 is passed and the capsule is a
            // sphere.
            const float h = std::abs(k.dims.y) * s.y;
            rec.shape = std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2 * r));
            break;
        }
        case ColliderShape::Mesh: {
            const auto& m = static_cast<const MeshCollider&>(*rec.collider);
            rec.meshVertices.clear();
            rec.meshIndices.clear();
            for (const Vec3& v : m.vertices) {
                // Uses the signed scale, unlike the other shapes, so that a mirrored object gets a
                // mirrored mesh.
                const Vec3 w = mul(k.scale, v + k.center);
                rec.meshVertices.insert(rec.meshVertices.end(), {w.x, w.y, w.z});
            }
            int skipped = 0;
            const std::size_t n = m.vertices.size();
            // The bound leaves out an incomplete last triangle: with 7 indices, i takes 0 and 3,
            // and the seventh index is left over.
            for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
                const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
                if (a >= n || b >= n || c >= n) {
                    ++skipped;
                    continue;
                }
                rec.meshIndices.insert(
                    rec.meshIndices.end(),
                    {static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)});
            }
            if (skipped > 0 || m.indices.size() % 3 != 0)
                rec.collider->log().warning(fmt::format(
                    "mesh collider on \"{}\": {} triangles have an index out of range and {} "
                    "indices are left over; those are skipped",
                    rec.collider->gameObject().name(), skipped, m.indices.size() % 3));
            const int triangles = static_cast<int>(rec.meshIndices.size() / 3);
            if (triangles == 0) {
                // With no usable triangle there is nothing to build a tree from. An empty shape
                // keeps rec.shape non-null for the code that attaches it.
                rec.shape = std::make_unique<btEmptyShape>();
                break;
            }
            // Bullet keeps pointers into the record's vertex and index vectors and copies nothing,
            // so those must stay unchanged for as long as the shape lives.
            rec.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                triangles, rec.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
                static_cast<int>(n), rec.meshVertices.data(),
                static_cast<int>(3 * sizeof(btScalar)));
            rec.shape = std::make_unique<btBvhTriangleMeshShape>(rec.meshArray.get(), true);
            break;
        }
    }
    rec.shape->setUserPointer(&rec);
    rec.key = k;
    rec.hasKey = true;
}

// Gives the body this collider should belong to, or null if it should stand alone. Triggers and
// meshes stand alone even beside a Rigidbody, and so does a collider whose body is disabled.
BodyRec* PhysicsWorld::Impl::bodyFor(const ColliderRec& rec) const {
    const Collider& c = *rec.collider;
    if (c.isTrigger || c.shape() == ColliderShape::Mesh) return nullptr;
    const Rigidbody* rb = c.getComponent<Rigidbody>();
    return rb && rb->rec_ && rb->rec_->wanted ? rb->rec_ : nullptr;
}

// Takes the collider out of whichever role it has and can be called when it has none. The shape is
// kept for reuse.
void PhysicsWorld::Impl::detach(ColliderRec& rec) {
    if (rec.role == Role::Solo) {
        world.removeCollisionObject(rec.object.get());
    } else if (rec.role == Role::Part) {
        BodyRec& body = *rec.body;
        // The whole body leaves the world, because its compound still holds this part's shape. The
        // other parts stay listed and return with the body at the next refresh.
        bodyOut(body);
        std::erase(body.parts, &rec);
        rec.body = nullptr;
    }
    rec.role = Role::None;
}

void PhysicsWorld::Impl::attachSolo(ColliderRec& rec) {
    if (!rec.object) {
        rec.object = std::make_unique<btCollisionObject>();
        rec.object->setUserIndex(detail::kSoloObject);
        rec.object->setUserPointer(&rec);
        rec.object->setFriction(detail::kFriction);
        rec.object->setRestitution(0);
    }
    // Set before addSolo, because adding makes the broadphase filter run, and the filter reads
    // this flag. The transform is likewise set first, since the bounds are computed from it on
    // adding.
    rec.trigger = rec.collider->isTrigger;
    btCollisionObject& o = *rec.object;
    o.setCollisionShape(rec.shape.get());
    // Each lone collider is static to Bullet, even when the game moves it; placeSolos carries such
    // moves over. The flag for triggers keeps them from pushing anything.
    o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                        (rec.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    o.setWorldTransform(colliderPose(*rec.collider));
    o.forceActivationState(ISLAND_SLEEPING);
    addSolo(rec);
    rec.role = Role::Solo;
}

// Takes a body out of the world and empties its compound, but leaves the parts and their roles
// alone. Calling it again does no harm, so callers needn't check whether the body is in.
void PhysicsWorld::Impl::bodyOut(BodyRec& body) {
    if (body.inWorld) {
        world.removeRigidBody(body.body.get());
        body.inWorld = false;
    }
    // Its child shapes may be about to change or go; the body is rebuilt at the next refresh.
    while (body.compound.getNumChildShapes() > 0)
        body.compound.removeChildShapeByIndex(body.compound.getNumChildShapes() - 1);
    body.shapeDirty = true;
    dirty = true;
}

// Fills the compound and copies the component's settings into Bullet. It expects a body that
// bodyOut has left out of the world with an empty compound; otherwise the child shapes would be
// added twice.
void PhysicsWorld::Impl::rebuildBody(BodyRec& b) {
    Rigidbody& rb = *b.rigidbody;
    // Parts arrive in the order they were enabled or moved over. Sorting makes the child order,
    // and the part that layerOf picks, depend on the slots alone.
    std::sort(b.parts.begin(), b.parts.end(),
              [](const ColliderRec* x, const ColliderRec* y) { return x->slot < y->slot; });
    const Vec3 scale = rb.transform().lossyScale();
    for (ColliderRec* part : b.parts) {
        btTransform local;
        local.setIdentity();
        // Parts share the body object's rotation, so only the offset matters. It is scaled here
        // because the body's transform carries no scale: centre (0, 1, 0) at scale 2 lands at (0,
        // 2, 0).
        local.setOrigin(toBt(mul(scale, part->collider->center)));
        b.compound.addChildShape(local, part->shape.get());
    }
    btRigidBody& body = *b.body;
    // These copies are what checkChanges compares with the component's fields later, and the
    // broadphase filter reads the kinematic one.
    b.kinematic = rb.isKinematic;
    b.mass = rb.mass;
    b.useGravity = rb.useGravity;
    b.freezeRotation = rb.freezeRotation;
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));  // marks it static; the flags below fix that
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        const btScalar m = std::max(rb.mass, kMinExtent);
        btVector3 inertia(0, 0, 0);
        // Needs the finished compound, since the inertia is worked out from the child shapes.
        b.compound.calculateLocalInertia(m, inertia);
        body.setMassProps(m, inertia);
        body.setCollisionFlags(flags);
    }
    body.updateInertiaTensor();
    if (b.freezeRotation || b.kinematic) {
        body.setAngularFactor(0);
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body.setAngularFactor(1);
    }
    if (b.useGravity) {
        // Adding a body to the world gives it the world's gravity unless this flag forbids it, so
        // setting the body's own gravity to zero isn't enough.
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(toBt(kGravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    body.forceActivationState(DISABLE_DEACTIVATION);
    b.shapeDirty = false;
}

// Finds changes by comparing the components' fields with what was last applied, since a plain
// field gives no notice when it is written. It runs before refresh, which then brings back
// whatever was taken out here.
void PhysicsWorld::Impl::checkChanges() {
    ++step;
    for (auto& p : colliders) {
        if (!p || !p->wanted || p->role == Role::None) continue;
        ColliderRec& rec = *p;
        if (rec.collider->isTrigger != rec.trigger) {
            detach(rec);  // it changes role at the refresh
            dirty = true;
            recheck.push_back(rec.slot);
            continue;
        }
        // One walk down the collider's parents gives its scale here and its pose for
        // `placeSolos` before the step (nothing moves objects in between).
        const WorldFrame w = rec.collider->transform().world();
        // Stamped with the step number so that placeSolos can tell a fresh pose from an old one.
        // Colliders that left the loop above have no stamp for this step and get their pose
        // computed again.
        rec.pose = colliderPose(*rec.collider, w);
        rec.poseStep = step;
        const detail::ShapeKey k = keyOf(*rec.collider, w.scale);
        // Equal keys mean the shape still fits, so only the layer is left to compare. This is the
        // usual way out for a collider that hasn't changed.
        if (rec.hasKey && k == rec.key) {
            if (rec.collider->layer == rec.layer) continue;
            // A new layer: back into the broadphase with its new group and mask.
            if (rec.role == Role::Solo) {
                world.removeCollisionObject(rec.object.get());
                addSolo(rec);
            } else {
                // A body's mask covers all its parts, so the body as a whole goes back in. Refresh
                // adds it again through addBody, which also notes the new layer.
                bodyOut(*rec.body);
            }
            continue;
        }
        if (rec.role == Role::Solo) {
            world.removeCollisionObject(rec.object.get());
            // The object is already out of the world, so the role is cleared to match; attachSolo
            // sets it again once the new shape is in place.
            rec.role = Role::None;
            buildShape(rec, k);
            attachSolo(rec);
        } else {
            bodyOut(*rec.body);  // drops the old child shape before it is replaced
            buildShape(rec, k);
        }
    }
    for (auto& p : bodies) {
        if (!p || !p->wanted || !p->inWorld) continue;
        const Rigidbody& rb = *p->rigidbody;
        if (rb.isKinematic != p->kinematic || rb.mass != p->mass ||
            rb.useGravity != p->useGravity || rb.freezeRotation != p->freezeRotation)
            bodyOut(*p);
    }
}

// Brings the Bullet world in line with the enabled components. Both the step and the queries call
// it, and it returns at once when nothing is pending. It works in two passes: colliders settle
// into their roles first, then bodies are rebuilt from the resulting part lists.
void PhysicsWorld::Impl::refresh() {
    // Checked apart from dirty, because a change to the layer table alone doesn't set that flag.
    if (layersDirty) refilterAll();
    if (!dirty) return;
    dirty = false;
    // In slot order either way, so that what joins the broadphase joins in the same order.
    if (recheckAll) {
        recheck.resize(colliders.size());
        for (uint32_t i = 0; i < recheck.size(); ++i) recheck[i] = i;
    } else {
        std::sort(recheck.begin(), recheck.end());
        recheck.erase(std::unique(recheck.begin(), recheck.end()), recheck.end());
    }
    recheckAll = false;
    for (const uint32_t slot : recheck) {
        // A queued slot may have been freed or disabled in the meantime. If it was reused, the new
        // collider is simply checked like any other.
        if (slot >= colliders.size() || !colliders[slot] || !colliders[slot]->wanted) continue;
        ColliderRec& rec = *colliders[slot];
        BodyRec* target = bodyFor(rec);
        const Role want = target ? Role::Part : Role::Solo;
        // Already where it belongs. With recheckAll this holds for most of an unchanged scene, and
        // skipping keeps those objects and their cached pairs in place.
        if (rec.role == want && rec.body == target && rec.trigger == rec.collider->isTrigger)
            continue;
        detach(rec);
        const detail::ShapeKey k = keyOf(*rec.collider);
        if (!rec.hasKey || !(k == rec.key)) buildShape(rec, k);
        if (target) {
            // The body has to leave before it gains a part. This also marks its shape dirty, so
            // the second pass rebuilds it with the new child.
            bodyOut(*target);
            target->parts.push_back(&rec);
            rec.body = target;
            rec.trigger = false;
            rec.role = Role::Part;
        } else {
            attachSolo(rec);
        }
    }
    recheck.clear();
    // Runs after all colliders are settled, so a body that gained or lost several parts is rebuilt
    // once. An enabled body without any parts is added too.
    for (auto& p : bodies) {
        if (!p || !p->wanted) continue;
        if (p->shapeDirty) rebuildBody(*p);
        if (!p->inWorld) addBody(*p);
    }
    dirty = false;  // bodyOut above re-marked it; everything is in now
}

// ---- 5. the step ----

void PhysicsWorld::fixedStep(float dt) {
    if (dt <= 0) return;
    Impl& w = *impl_;
    w.checkChanges();
    w.refresh();
    w.placeBeforeStep(dt);
    // With zero substeps allowed, Bullet simulates exactly one step of dt and keeps no leftover
    // time of its own.
    w.world.stepSimulation(dt, 0, dt);
    w.writeBack();
    w.placeAfterStep();
    w.findTriggerPairs();
    w.deliverEntries();
}

// Carries the poses of lone colliders into Bullet. Without carriers it covers all of them, before
// the step; with carriers it covers just the colliders on or below those objects, after the
// write-back.
void PhysicsWorld::Impl::placeSolos(const std::vector<const GameObject*>* carriers) {
    for (auto& p : colliders) {
        if (!p || p->role != Role::Solo) continue;
        if (carriers && std::none_of(carriers->begin(), carriers->end(), [&](const GameObject* c) {
                return isWithin(p->collider->gameObject(), *c);
            }))
            continue;
        const btTransform at =
            !carriers && p->poseStep == step ? p->pose : colliderPose(*p->collider);
        // Skipping colliders that haven't moved saves the bounds update, which is the costly part
        // for still geometry.
        if (at == p->object->getWorldTransform()) continue;
        p->object->setWorldTransform(at);
        world.updateSingleAabb(p->object.get());
    }
}

void PhysicsWorld::Impl::placeAfterStep() {
    // Colliders carried by a dynamic body's object moved with it; the step and its write-back
    // moved no other object.
    if (!carriers.empty()) placeSolos(&carriers);
    for (auto& p : bodies)
        if (p && p->inWorld && !p->kinematic) world.updateSingleAabb(p->body.get());
}

void PhysicsWorld::Impl::placeBeforeStep(float dt) {
    // Trigger volumes take no part in the simulation, but placing them here, where the game
    // moved them, keeps their bounds to one update a step; those riding on a dynamic body
    // follow it again after the step.
    placeSolos();
    for (auto& p : bodies) {
        if (!p || !p->inWorld) continue;
        BodyRec& b = *p;
        Rigidbody& rb = *b.rigidbody;
        const Transform& t = rb.transform();
        Vec3 position = t.position();
        Quat rotation = t.rotation();
        // A dynamic body normally keeps the pose Bullet gave it. If its transform no longer equals
        // the one stored after the last step, the game has moved it, and that pose is pushed in.
        bool place = b.kinematic || !(position == b.lastPosition) || !(rotation == b.lastRotation);
        // A requested move takes precedence over the transform. It holds for one step and is
        // cleared below.
        if (rb.movePosition_) {
            position = *rb.movePosition_;
            place = true;
        }
        if (rb.moveRotation_) {
            rotation = *rb.moveRotation_;
            place = true;
        }
        // For a kinematic body, a requested move hasn't reached the game object yet, so writeBack
        // applies the target after the step. A dynamic body needs no such note, as its result is
        // read from Bullet.
        b.moved = b.kinematic && (rb.movePosition_ || rb.moveRotation_);
        b.movedPosition = position;
        b.movedRotation = rotation;
        rb.movePosition_.reset();
        rb.moveRotation_.reset();
        if (place) {
            // A kinematic body sweeps from its last pose (Bullet derives its velocity);
            // a dynamic one is simply put there.
            b.body->setWorldTransform(pose(position, rotation));
            if (!b.kinematic) b.body->setInterpolationWorldTransform(pose(position, rotation));
        }
        // Dividing, rather than subtracting a share, can slow a body but never turn it round,
        // however large the drag: a speed of 10 with drag 2 and dt 0.02 becomes 10 / 1.04, about
        // 9.6.
        if (!b.kinematic && rb.drag > 0)
            b.body->setLinearVelocity(b.body->getLinearVelocity() / (1 + rb.drag * dt));
    }
}

// Copies results to the game objects and lists in carriers those that the physics moved. A
// kinematic body moved through its transform is absent from the list, because its lone colliders
// were already placed before the step.
void PhysicsWorld::Impl::writeBack() {
    carriers.clear();
    for (auto& p : bodies) {
        if (!p || !p->inWorld) continue;
        BodyRec& b = *p;
        Transform& t = b.rigidbody->transform();
        if (!b.kinematic || b.moved) carriers.push_back(&b.rigidbody->gameObject());
        if (!b.kinematic) {
            const btTransform& x = b.body->getWorldTransform();
            t.setPosition(fromBt(x.getOrigin()));
            t.setRotation(fromBt(x.getRotation()));
        } else if (b.moved) {
            t.setPosition(b.movedPosition);
            t.setRotation(b.movedRotation);
        }
        // Read back from the transform and not from Bullet, so that any rounding in the
        // transform's own conversion doesn't look like a move by the game at the next step.
        b.lastPosition = t.position();
        b.lastRotation = t.rotation();
    }
}

namespace {

/// Collects the collider pairs of one trigger-involving object pair that really overlap.
struct PairCollector final : btCollisionWorld::ContactResultCallback {
    PairCollector(const PhysicsWorld::Impl& w, std::vector<TriggerPair>& out)
        : world(w), pairs(out) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // A positive distance is a gap: Bullet also reports points that are merely close.
        if (point.getDistance() > 0) return 0;
        const ColliderRec* a = recOf(w0->getCollisionShape());
        const ColliderRec* b = recOf(w1->getCollisionShape());
        if (!a || !b || a == b) return 0;
        if (!a->collider->isTrigger && !b->collider->isTrigger) return 0;
        // Needed for each pair of colliders because the broadphase let a body through on the union
        // of its parts' layers. With parts on layers 2 and 5, a trigger that meets only layer 5
        // gets past the broadphase for both.
        if (!world.meet(a->collider->layer, b->collider->layer)) return 0;
        // Puts the smaller id first so that a pair has the same key whichever way round Bullet
        // reports it. Ids 7 and 3 give (3 << 32) | 7, and the key can then be matched between
        // steps.
        if (a->id > b->id) std::swap(a, b);
        pairs.push_back(
            {(static_cast<uint64_t>(a->id) << 32) | b->id, a->slot, a->id, b->slot, b->id});
        return 0;
    }

    const PhysicsWorld::Impl& world;
    std::vector<TriggerPair>& pairs;
};

}  // namespace

// Collects the trigger pairs that overlap now and keeps as entries only those absent a step ago. A
// pair that goes on overlapping is thus told once, and one that parts and meets again is told
// again.
void PhysicsWorld::Impl::findTriggerPairs() {
    // Every collider and body that moved since the step's own pair search updated its bounds
    // (placeAfterStep), and Bullet's broadphase adds the pairs of a moved proxy at once; so the
    // pair cache holds every overlapping pair (and some that no longer overlap, left for its
    // cleanup).
    pairs.clear();
    PairCollector collect(*this, pairs);
    btBroadphasePairArray& all = world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < all.size(); ++i) {
        const btBroadphaseProxy* pa = all[i].m_pProxy0;
        const btBroadphaseProxy* pb = all[i].m_pProxy1;
        // A cheap test on the bounds skips cached pairs that have drifted apart, before the exact
        // shape test.
        if (!TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax))
            continue;
        auto* a = static_cast<btCollisionObject*>(pa->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pb->m_clientObject);
        if (!isTriggerObject(*a) && !isTriggerObject(*b)) continue;
        if (&rootOf(objectOf(*a)) == &rootOf(objectOf(*b))) continue;  // same owner
        world.contactPairTest(a, b, collect);
    }
    // One pair can yield several contact points, so duplicates are removed. Sorting puts them side
    // by side and is also what set_difference requires of both lists.
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(
        std::unique(pairs.begin(), pairs.end(),
                    [](const TriggerPair& x, const TriggerPair& y) { return x.key == y.key; }),
        pairs.end());
    entries.clear();
    std::set_difference(pairs.begin(), pairs.end(), previousPairs.begin(), previousPairs.end(),
                        std::back_inserter(entries));
    // This step's list becomes the one to compare with next time, and the old one's memory is
    // reused.
    previousPairs.swap(pairs);
}

// Finds a record again after callbacks have run. The slot alone isn't enough, as it may hold
// another collider by now; the id shows whether it is still the same one and hasn't been disabled
// since.
ColliderRec* PhysicsWorld::Impl::live(uint32_t slot, uint32_t id) const {
    if (slot >= colliders.size() || !colliders[slot]) return nullptr;
    ColliderRec* rec = colliders[slot].get();
    return rec->id == id ? rec : nullptr;
}

void PhysicsWorld::Impl::deliverEntries() {
    if (entries.empty()) return;
    // Callbacks may enable, disable or make colliders; walk a batch of our own.
    std::vector<TriggerPair> batch;
    batch.swap(entries);
    // Only the trigger volume's own object hears the entry: a solid collider entered by
    // someone else's trigger tells nothing, so a receiver with a solid body and a receiving
    // volume hears one blow once. Two volumes meeting both hear.
    auto tell = [&](const TriggerPair& e, bool firstSide) {
        // An earlier callback in this batch may have disabled or destroyed either collider, which
        // cancels the rest of the pair's calls.
        ColliderRec* a = live(e.slotA, e.idA);
        ColliderRec* b = live(e.slotB, e.idB);
        if (!a || !b) return;
        if (!(firstSide ? a : b)->collider->isTrigger) return;
        GameObject& object = (firstSide ? a : b)->collider->gameObject();
        const std::size_t count = object.components().size();  // later additions are not told
        for (std::size_t i = 0; i < count; ++i) {
            // Looked up again before every call, because the component told just before may have
            // removed a collider, or the whole object. The check must come before the object is
            // touched.
            a = live(e.slotA, e.idA);
            b = live(e.slotB, e.idB);
            if (!a || !b) return;
            object.components()[i]->onTriggerEnter(*(firstSide ? b : a)->collider);
        }
    };
    for (const TriggerPair& e : batch) {
        tell(e, true);
        tell(e, false);
    }
    batch.clear();
    // If a callback has put new entries there, they are kept and the batch's memory is let go
    // instead.
    if (entries.empty()) entries.swap(batch);  // keep the capacity for the next step
}

// ---- 6. queries ----

namespace {

// The layer is folded as in the simulation, so a collider with an invalid layer is found under the
// bit of layer 0.
bool wantedByQuery(const Collider& c, uint32_t mask, bool hitTriggers) {
    return (mask & layerBit(validLayer(c.layer))) && (hitTriggers || !c.isTrigger);
}

struct RayQuery final : btCollisionWorld::RayResultCallback {
    RayQuery(uint32_t m, bool t) : mask(m), triggers(t) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (const ColliderRec* r = soloOf(*o)) return wantedByQuery(*r->collider, mask, triggers);
        // A body is let through whole, since its parts may lie on different layers;
        // addSingleResult applies the mask to the part that was hit.
        return bodyOf(*o) != nullptr;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const ColliderRec* rec = soloOf(*r.m_collisionObject);
        if (const BodyRec* b = bodyOf(*r.m_collisionObject)) {
            // For a compound, Bullet reports the child's index in the triangle index field.
            // Without a valid child the hit can't be traced to a collider, so it is passed over.
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            if (child < 0 || child >= b->compound.getNumChildShapes()) return m_closestHitFraction;
            rec = recOf(b->compound.getChildShape(child));
        }
        // Returning the unchanged fraction leaves the ray at its present length, so a refused part
        // doesn't hide what lies behind it.
        if (!rec || !wantedByQuery(*rec->collider, mask, triggers)) return m_closestHitFraction;
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        // Depending on the shape, Bullet gives the normal in world or in object space; the second
        // kind is turned by the object's rotation.
        normal = normalInWorld
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit = rec->collider;
        return r.m_hitFraction;
    }

    uint32_t mask;
    bool triggers;
    btVector3 normal{0, 0, 0};
    Collider* hit = nullptr;
};

struct SphereQuery final : btCollisionWorld::ContactResultCallback {
    SphereQuery(const btCollisionObject& p, uint32_t m, bool t, std::vector<Collider*>& o)
        : probe(p), mask(m), triggers(t), out(o) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == &probe) return false;
        if (const ColliderRec* r = soloOf(*o)) return wantedByQuery(*r->collider, mask, triggers);
        return bodyOf(*o) != nullptr;
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (point.getDistance() > 0) return 0;
        // Bullet may pass the probe on either side, so the collider found is whichever side isn't
        // the probe.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == &probe ? w1 : w0;
        const ColliderRec* rec = recOf(other->getCollisionShape());
        if (!rec || !wantedByQuery(*rec->collider, mask, triggers)) return 0;
        // A collider can touch the sphere at several points but is listed once.
        if (std::find(out.begin(), out.end(), rec->collider) == out.end())
            out.push_back(rec->collider);
        return 0;
    }

    const btCollisionObject& probe;
    uint32_t mask;
    bool triggers;
    std::vector<Collider*>& out;
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                uint32_t layerMask, bool hitTriggers) {
    const Vec3 dir = direction.normalized();
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones.
    if (dir.lengthSquared() == 0 || !(maxDistance > 0)) return std::nullopt;
    maxDistance = std::min(maxDistance, kMaxRayLength);
    // Attaches colliders enabled since the last step so the ray can hit them. Ones already
    // attached and unchanged stay at the pose they were last placed at, since moves are only
    // carried over by a fixed step.
    impl_->refresh();
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + dir * maxDistance);
    RayQuery query(layerMask, hitTriggers);
    impl_->world.rayTest(from, to, query);
    if (!query.hit) return std::nullopt;
    // The fraction runs along the ray as shortened: with a maximum of 50, a fraction of 0.2 is a
    // hit 10 units away.
    const float fraction = static_cast<float>(query.m_closestHitFraction);
    return RaycastHit{.point = origin + dir * (maxDistance * fraction),
                      .normal = fromBt(query.normal).normalized(),
                      .distance = maxDistance * fraction,
                      .collider = query.hit};
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                                   bool hitTriggers) {
    std::vector<Collider*> out;
    // Also refuses a NaN radius.
    if (!(radius > 0)) return out;
    impl_->refresh();
    btSphereShape sphere(radius);
    // The probe is never added to the world; contactTest only compares it with what is there, so
    // nothing needs removing afterwards.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(pose(center, Quat::identity()));
    SphereQuery query(probe, layerMask, hitTriggers, out);
    impl_->world.contactTest(&probe, query);
    return out;
}

}  // namespace laga
