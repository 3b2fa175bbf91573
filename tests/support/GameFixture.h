#pragma once
// A scene with the game's services (an in-memory profile store, input) and a recorder of
// scene events, for tests of game components.

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/store/MemoryProfileStore.h"
#include "support/SceneFixture.h"

namespace laga::test {

struct GameFixture : SceneFixture {
    explicit GameFixture(uint64_t seed = 1) : SceneFixture(seed) {
        services.provide<ProfileStore>(&store);
        services.provide<Input>(&input);
        listen();
    }

    /// One frame, then the input's frame ends as the app does it.
    void step(float dt = 1.0f / 60.0f) {
        scene->tick(dt);
        input.endFrame();
    }
    void seconds(float s, float dt = 1.0f / 60.0f) {
        const long n = std::lround(static_cast<double>(s) / dt);
        for (long i = 0; i < n; ++i) step(dt);
    }
    /// Taps an on-screen button for the next frame and runs that frame.
    void tap(std::string_view button, float dt = 1.0f / 60.0f) {
        input.controls().tap(button);
        step(dt);
    }
    /// Details of the events of `kind` so far ("anim" states, "sound" clips, "fx" objects).
    std::vector<std::string> events(std::string_view kind) const {
        std::vector<std::string> out;
        for (const auto& [k, d] : recorded)
            if (k == kind) out.push_back(d);
        return out;
    }
    void listen() {
        scene->events().listen(
            [this](const SceneEvent& e) { recorded.emplace_back(e.kind, e.detail); });
    }

    MemoryProfileStore store;
    Input input;
    std::vector<std::pair<std::string, std::string>> recorded;
};

}  // namespace laga::test
