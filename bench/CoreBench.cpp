// The engine core's own costs: one frame of a scene of N objects with a component each, and
// starting and resuming timed sequences.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {

using namespace laga;

/// A component with a little per-frame work, like a display step.
class Spinner : public Component {
    LAGA_COMPONENT(Spinner)
public:
    void update() override { transform().localPosition.x += deltaTime(); }
    void lateUpdate() override { angle += 1; }
    float angle = 0;
};

class Waiter : public Component {
    LAGA_COMPONENT(Waiter)
public:
    Sequence Wait(float s) {
        co_await seconds(s);
        ++done;
    }
    int done = 0;
};

struct World {
    World() {
        scene =
            std::make_unique<Scene>("Bench", SceneContext{services, log, clock, random, &content});
    }
    ServiceRegistry services;
    Log log;
    GameClock clock;
    Random random;
    ContentRegistry content;
    std::unique_ptr<Scene> scene;
};

void BM_FrameOfNObjects(benchmark::State& state) {
    World w;
    const int n = static_cast<int>(state.range(0));
    w.scene->build([&] {
        for (int i = 0; i < n; ++i) w.scene->createObject("o").addComponent<Spinner>();
    });
    w.scene->tick(1.0f / 60);
    for (auto _ : state) w.scene->tick(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameOfNObjects)->Arg(100)->Arg(1000)->Arg(10000);

void BM_StartAndResumeSequences(benchmark::State& state) {
    World w;
    auto& waiter = w.scene->createObject("o").addComponent<Waiter>();
    w.scene->tick(1.0f / 60);
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) waiter.startSequence(waiter.Wait(0));
        w.scene->tick(1.0f / 60);  // every one resumes and ends
    }
    benchmark::DoNotOptimize(waiter.done);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StartAndResumeSequences)->Arg(1)->Arg(240);

}  // namespace
