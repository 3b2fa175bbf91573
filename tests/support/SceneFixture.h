#pragma once
// A scene with its own clock, log, random source and services, for tests.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/Scene.h"

namespace laga::test {

struct SceneFixture {
    explicit SceneFixture(uint64_t seed = 1, std::string name = "Test")
        : random(seed), recorder(std::make_shared<LogRecorder>()) {
        log.addSink(recorder);
        scene = std::make_unique<Scene>(std::move(name),
                                        SceneContext{services, log, clock, random, &content});
    }

    /// Runs round(seconds / dt) frames of `dt` seconds.
    void run(float seconds, float dt = 1.0f / 120.0f) {
        const long frames = std::lround(static_cast<double>(seconds) / dt);
        for (long i = 0; i < frames; ++i) scene->tick(dt);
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
