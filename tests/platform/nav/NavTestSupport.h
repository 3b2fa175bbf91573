#pragma once
// A scene with a navigation world and helpers to place ground, walls and agents.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavWorld.h"
#include "support/SceneFixture.h"

namespace laga::test {

/// Seconds per frame in the navigation tests.
inline constexpr float kNavDt = 1.0f / 60.0f;

struct NavFixture {
    SceneFixture f;
    NavWorld& nav = NavWorld::of(*f.scene);

    /// A flat square slab of `size` x `size` units whose top is at y = 0.
    void ground(float size) { nav.addBox({0, -0.5f, 0}, {size, 1, size}); }

    NavMeshAgent& agent(Vec3 at, std::string name = "Agent") {
        GameObject& o = f.scene->createObject(std::move(name));
        o.transform().setPosition(at);
        return o.addComponent<NavMeshAgent>();
    }

    /// Runs frames until `done()` or `seconds` have passed; `each()` runs after every frame.
    /// Returns the seconds it took, or -1 if `done` never held.
    template <class Done, class Each>
    float runUntil(float seconds, Done done, Each each) {
        const int frames = static_cast<int>(seconds / kNavDt);
        for (int i = 1; i <= frames; ++i) {
            f.frame(kNavDt);
            each();
            if (done()) return static_cast<float>(i) * kNavDt;
        }
        return -1;
    }
    template <class Done>
    float runUntil(float seconds, Done done) {
        return runUntil(seconds, done, [] {});
    }
    void run(float seconds) { f.run(seconds, kNavDt); }
};

inline float flatDistance(Vec3 a, Vec3 b) {
    return distance(Vec3{a.x, 0, a.z}, Vec3{b.x, 0, b.z});
}

}  // namespace laga::test
