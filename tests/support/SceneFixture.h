#pragma once
// A scene with its own clock, log, random source and services, for tests.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Scene.h"

namespace laga::test {

struct SceneFixture {
    explicit SceneFixture(uint64_t seed = 1, std::string name = "Test")
        : random(seed), recorder(std::make_shared<LogRecorder>()) {
        log.addSink(recorder);
        scene = std::make_unique<Scene>(std::move(name), SceneContext{services, log, clock, random, &content});
    }

    /// Runs frames of `dt` seconds until `seconds` of game time have passed.
    void run(float seconds, float dt = 1.0f / 120.0f) {
        const double end = clock.time + seconds - 1e-9;
        while (clock.time < end) scene->tick(dt);
    }
    void frame(float dt = 1.0f / 120.0f) { scene->tick(dt); }

    ServiceRegistry services;
    Log log;
    GameClock clock;
    Random random;
    ContentRegistry content;
    std::shared_ptr<LogRecorder> recorder;
    std::unique_ptr<Scene> scene;
};

}  // namespace laga::test
