// Frame cost of the single-player village with 10, 32 and 100 enemies (fighters and anomalies
// mixed), p50 and p99 over many frames, beside the bare cost of a Bullet step and a DetourCrowd
// update for as many bodies and agents in the same run.

#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "content/GameContent.h"
#include "content/Scenes.h"
#include "content/Templates.h"
#include "content/VillageLayout.h"
#include "foundation/Platform.h"
#include "platform/app/Game.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/store/MemoryProfileStore.h"

namespace {

using namespace laga;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 1.0f / 60;
constexpr int kWarmupFrames = 120;
constexpr int kMeasuredFrames = 900;

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

/// Spots on rings around the player start, so that every enemy chases and fights.
Vec3 ringPoint(int i, int n) {
    return content::ringAroundPlayerStart(i, n);
}

void setCounters(benchmark::State& state, const std::vector<double>& micros) {
    state.counters["p50_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
}

/// The Offline scene with `n` enemies in all: the level's 10 and extra ones alternating
/// fighters and anomalies.
void BM_OfflineFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ContentRegistry content;
    registerGameContent(content);
    MemoryProfileStore store;
    Input input;
    Platform::resetForNewProcess();
    Game game(content, GameSettings{.seed = 1, .openLinks = false});
    game.services().provide<ProfileStore>(&store);
    game.services().provide<Input>(&input);
    game.loadSceneNow("Offline");
    Scene& scene = *game.scene();
    const int extra = std::max(0, n - content::kStartingFighters - content::kStartingAnomalies);
    game.tick(kDt);  // the level's enemies join the crowd
    // The level's own enemies are spread through the village; bring them onto the rings too.
    int placed = 0;
    for (GameObject* e : scene.findAllWithTag("Enemy"))
        if (auto* agent = e->getComponent<NavMeshAgent>()) agent->warp(ringPoint(placed++, n));
    for (int i = 0; i < extra; ++i)
        scene.instantiate(i % 2 ? content::kAnomalies[i % 3] : content::kEnemyFighter,
                          ringPoint(placed + i, n));
    for (int i = 0; i < kWarmupFrames; ++i) {
        game.tick(kDt);
        input.endFrame();
    }
    std::vector<double> micros;
    micros.reserve(kMeasuredFrames);
    for (auto _ : state) {
        for (int i = 0; i < kMeasuredFrames; ++i) {
            const auto t0 = Clock::now();
            game.tick(kDt);
            input.endFrame();
            micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
    }
    setCounters(state, micros);
    state.counters["objects"] = static_cast<double>(scene.objects().size());
}
BENCHMARK(BM_OfflineFrame)
    ->Arg(10)
    ->Arg(32)
    ->Arg(100)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

/// Bare Bullet and DetourCrowd for the same counts: a ground, the village's solid boxes, one
/// dynamic capsule for the player and, per enemy, a moved capsule plus a trigger-sized ghost
/// (the receiving volume), and per enemy a crowd agent walking to the player over the same
/// navigation mesh. Per frame: the physics steps a 60 Hz frame holds (5 per 6 frames) and one
/// crowd update.
void BM_BarePhysicsAndCrowd(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity({0, -9.81f, 0});
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    auto staticBox = [&](Vec3 c, Vec3 size, float yaw) {
        shapes.push_back(
            std::make_unique<btBoxShape>(btVector3(size.x / 2, size.y / 2, size.z / 2)));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        btTransform t;
        t.setIdentity();
        t.setOrigin({c.x, c.y, c.z});
        t.setRotation(btQuaternion(btVector3(0, 1, 0), yaw * 0.0174533f));
        o->setWorldTransform(t);
        world.addCollisionObject(o.get());
        objects.push_back(std::move(o));
    };
    NavGeometry geometry;
    auto navBox = [&](Vec3 c, Vec3 size, float yaw) {
        staticBox(c, size, yaw);
        geometry.solids.push_back({c, size * 0.5f, Quat::euler(0, yaw)});
        const Quat q = Quat::euler(0, yaw);
        const int base = static_cast<int>(geometry.vertices.size() / 3);
        for (int corner = 0; corner < 4; ++corner) {
            const Vec3 local{(corner & 1 ? 0.5f : -0.5f) * size.x, size.y / 2,
                             (corner & 2 ? 0.5f : -0.5f) * size.z};
            const Vec3 p = c + q * local;
            geometry.vertices.insert(geometry.vertices.end(), {p.x, p.y, p.z});
        }
        geometry.triangles.insert(geometry.triangles.end(),
                                  {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    };
    navBox({0, -0.5f, 0}, {90, 1, 90}, 0);
    for (const auto& h : content::villageHouses())
        navBox(h.position + Vec3{0, 2.5f, 0}, {7, 5, 6}, h.yaw);
    for (const auto& t : content::villageTrees())
        navBox(t.position + Vec3{0, 2, 0}, {0.7f, 4, 0.7f}, 0);

    btCapsuleShape capsule(0.4f, 0.9f);
    btCapsuleShape trigger(0.5f, 0.8f);
    btDefaultMotionState playerMotion(
        btTransform(btQuaternion::getIdentity(), btVector3(0, 1, -6)));
    btVector3 inertia(0, 0, 0);
    btRigidBody player(
        btRigidBody::btRigidBodyConstructionInfo(70, &playerMotion, &capsule, inertia));
    player.setAngularFactor(0);
    world.addRigidBody(&player);
    std::vector<std::unique_ptr<btCollisionObject>> enemies;
    for (int i = 0; i < n; ++i)
        for (btCollisionShape* shape :
             {static_cast<btCollisionShape*>(&capsule), static_cast<btCollisionShape*>(&trigger)}) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shape);
            if (shape == &trigger) o->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(o.get());
            enemies.push_back(std::move(o));
        }

    Result<NavMeshBuilt> nav = buildNavMesh(geometry, NavBuildSettings{});
    if (!nav) {
        state.SkipWithError(nav.error().c_str());
        return;
    }
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(std::max(n, 1), 2.0f, nav->mesh.get());
    const dtQueryFilter* filter = crowd->getFilter(0);
    const float extents[3] = {2, 4, 2};
    float target[3];
    dtPolyRef targetRef = 0;
    const float playerAt[3] = {0, 0, -6};
    crowd->getNavMeshQuery()->findNearestPoly(playerAt, extents, filter, &targetRef, target);
    for (int i = 0; i < n; ++i) {
        dtCrowdAgentParams p{};
        p.radius = 0.4f;
        p.height = 1.8f;
        p.maxAcceleration = 40;
        p.maxSpeed = 8;
        // The same agent settings as the game's crowd, avoidance on (they all crowd the player).
        p.collisionQueryRange = p.radius * 12;
        p.pathOptimizationRange = p.radius * 30;
        p.separationWeight = 2;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = 0;
        const Vec3 at = ringPoint(i, n);
        float pos[3] = {at.x, 0, at.z}, snapped[3];
        dtPolyRef ref = 0;
        crowd->getNavMeshQuery()->findNearestPoly(pos, extents, filter, &ref, snapped);
        const int idx = crowd->addAgent(snapped, &p);
        if (idx >= 0) crowd->requestMoveTarget(idx, targetRef, target);
    }
    for (int i = 0; i < kWarmupFrames; ++i) crowd->update(kDt, nullptr);

    std::vector<double> micros;
    micros.reserve(kMeasuredFrames);
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < kMeasuredFrames; ++i, ++frame) {
            const auto t0 = Clock::now();
            // Follow the crowd with the enemy bodies, as the game's agents move their objects.
            for (int a = 0; a < n; ++a) {
                const float* p = crowd->getAgent(a)->npos;
                btTransform t(btQuaternion::getIdentity(), btVector3(p[0], p[1] + 0.9f, p[2]));
                enemies[2 * a]->setWorldTransform(t);
                enemies[2 * a + 1]->setWorldTransform(t);
            }
            if (frame % 6 != 5) world.stepSimulation(0.02f, 0, 0.02f);
            world.performDiscreteCollisionDetection();  // the trigger pairs
            crowd->update(kDt, nullptr);
            micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
    }
    setCounters(state, micros);
    dtFreeCrowd(crowd);
    for (auto& o : enemies) world.removeCollisionObject(o.get());
    for (auto& o : objects) world.removeCollisionObject(o.get());
    world.removeRigidBody(&player);
}
BENCHMARK(BM_BarePhysicsAndCrowd)
    ->Arg(10)
    ->Arg(32)
    ->Arg(100)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
