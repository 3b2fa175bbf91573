#pragma once
// A scene with a physics world, helpers to place colliders, and a recorder of trigger entries.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/SceneFixture.h"

namespace laga::test {

/// Layers the physics tests put things on (any but the default would do; all meet unless a
/// test says otherwise).
inline constexpr int kSceneryLayer = 1;
inline constexpr int kBodyLayer = 4;

/// Records the colliders its object is told have entered.
class TriggerRecorder final : public Component {
    LAGA_COMPONENT(TriggerRecorder)
public:
    void onTriggerEnter(Collider& other) override {
        entered.push_back(&other);
        if (copyTo) copyTo->push_back(&other);
    }
    [[nodiscard]] int count(const Collider& c) const {
        return static_cast<int>(std::count(entered.begin(), entered.end(), &c));
    }
    std::vector<Collider*> entered;
    /// Also records here, for objects that are removed before the test looks.
    std::vector<Collider*>* copyTo = nullptr;
};

struct PhysicsFixture : SceneFixture {
    PhysicsWorld& world() { return PhysicsWorld::of(*scene); }

    /// Runs `n` frames of one fixed step each.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) frame(clock.fixedDeltaTime);
    }

    GameObject& object(std::string name, Vec3 position, GameObject* parent = nullptr) {
        GameObject& o = scene->createObject(std::move(name), parent);
        o.transform().setPosition(position);
        return o;
    }

    /// A static box standing at `position`.
    BoxCollider& box(std::string name, Vec3 position, BoxCollider::Settings settings = {}) {
        return object(std::move(name), position).addComponent<BoxCollider>(settings);
    }

    /// Ground whose top face is at y = 0.
    BoxCollider& ground() {
        return box("Ground", {0, -0.5f, 0}, {.size = {20, 1, 20}, .layer = kSceneryLayer});
    }

    /// A character: a 2-unit capsule standing on its object's origin, on a dynamic body.
    Rigidbody& character(std::string name, Vec3 position, bool freezeRotation = true) {
        GameObject& o = object(std::move(name), position);
        o.addComponent<CapsuleCollider>(CapsuleCollider::Settings{.center = {0, 1, 0}});
        return o.addComponent<Rigidbody>(Rigidbody::Settings{.freezeRotation = freezeRotation});
    }
};

}  // namespace laga::test
