// The cost of one physics step in a fight: a village of static boxes and `n` fighters, each a
// capsule body with a receiving trigger volume and a swinging weapon trigger on a hand; and the
// cost of the follow camera's ray cast in that scene.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "foundation/GameLayers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace laga;

// Builds a scene of static boxes and moving fighters, then times either whole simulation steps or
// one ray cast in it. The constructor fills two parallel vectors, so bodies[i] and hands[i] belong
// to the same fighter, and step() drives both by index before it ticks the scene. Both benchmarks
// run 50 untimed steps first, so the timed part starts from a scene already in motion.
struct Arena {
    explicit Arena(int fighters) {
        scene =
            std::make_unique<Scene>("Bench", SceneContext{services, log, clock, random, &content});
        PhysicsWorld& world = PhysicsWorld::of(*scene);
        applyDefaultLayerRules(world);
        // A box 1 high centred at y = -0.5 has its top at y = 0, the height at which the fighters
        // are placed.
        scene->createObject("Ground").addComponent<BoxCollider>(BoxCollider::Settings{
            .size = {80, 1, 80}, .center = {0, -0.5f, 0}, .layer = GameLayers::Static});
        for (int i = 0; i < 40; ++i) {  // houses round the square
            GameObject& house = scene->createObject("House");
            // 40 steps of 0.157 rad make 6.28, about one full turn, so the houses form a ring of
            // radius 30.
            const float a = static_cast<float>(i) * 0.157f;
            house.transform().setPosition({30 * std::sin(a), 2, 30 * std::cos(a)});
            house.addComponent<BoxCollider>(
                BoxCollider::Settings{.size = {4, 4, 4}, .layer = GameLayers::Static});
        }
        for (int i = 0; i < fighters; ++i) {
            const bool enemy = i > 0;
            GameObject& f = scene->createObject("Fighter");
            // Rows of ten, 2 apart; i / 10 has to stay an integer division. Fighter 23 stands at x
            // = 3 * 2 - 10 = -4, z = 2 * 2 - 10 = -6.
            f.transform().setPosition(
                {static_cast<float>(i % 10) * 2 - 10, 0, static_cast<float>(i / 10) * 2 - 10});
            const int body = enemy ? GameLayers::Enemy : GameLayers::Player;
            f.addComponent<CapsuleCollider>(
                CapsuleCollider::Settings{.center = {0, 1, 0}, .layer = body});
            f.addComponent<CapsuleCollider>(CapsuleCollider::Settings{
                .radius = 0.6f, .center = {0, 1, 0}, .isTrigger = true, .layer = body});
            bodies.push_back(&f.addComponent<Rigidbody>(
                Rigidbody::Settings{.mass = 60, .freezeRotation = true}));
            GameObject& hand = scene->createObject("Hand", &f);
            hand.transform().localPosition = {0.4f, 1.2f, 0.3f};
            hand.addComponent<BoxCollider>(BoxCollider::Settings{
                .size = {0.1f, 0.1f, 1},
                .center = {0, 0, 0.5f},
                .isTrigger = true,
                .layer = enemy ? GameLayers::EnemyHit : GameLayers::PlayerHit});
            hands.push_back(&hand);
        }
    }

    void step() {
        ++frame;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            // Each fighter is 7 frames ahead of the one before it, so neighbours move differently;
            // a full circle takes about 126 steps.
            const float a = static_cast<float>(frame + i * 7) * 0.05f;
            // Keeps the current y velocity, so that falling and landing go on while the fighter is
            // steered.
            bodies[i]->setVelocity({3 * std::sin(a), bodies[i]->velocity().y, 3 * std::cos(a)});
            hands[i]->transform().localRotation = Quat::euler(0, 60 * std::sin(a * 4));
        }
        scene->tick(clock.fixedDeltaTime);
    }

    ServiceRegistry services;
    Log log;
    GameClock clock;
    Random random{1};
    ContentRegistry content;
    // Declared after the objects handed to it in the constructor, so it is destroyed before them.
    std::unique_ptr<Scene> scene;
    std::vector<Rigidbody*> bodies;
    std::vector<GameObject*> hands;
    long frame = 0;
};

void BM_PhysicsFightStep(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    for (int i = 0; i < 50; ++i) arena.step();  // let everyone land
    for (auto _ : state) arena.step();
}
BENCHMARK(BM_PhysicsFightStep)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_PhysicsCameraRay(benchmark::State& state) {
    Arena arena(50);
    for (int i = 0; i < 50; ++i) arena.step();
    PhysicsWorld& world = PhysicsWorld::of(*arena.scene);
    // Taken once: the scene is not stepped in the loop, so each iteration casts the same ray.
    const Vec3 head = arena.bodies[0]->position() + Vec3{0, 1.7f, 0};
    for (auto _ : state) benchmark::DoNotOptimize(world.raycast(head, {0, 0.34f, -0.94f}, 5));
}
BENCHMARK(BM_PhysicsCameraRay);

}  // namespace
