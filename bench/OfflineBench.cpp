// Frame cost of the single-player village with 10, 32, 100 and 200 enemies (fighters and
// anomalies mixed, one killed and replaced every two seconds), p50 and p99 over many frames,
// beside the bare cost of Bullet and DetourCrowd for the same bodies, triggers and agents with
// the game's own crowd settings and stopping rule, in the same run. The cost of a kill is
// reported apart: the frame of the kill and the one after it, above a plain frame.

#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "avatar/StatsOffline.h"
#include "content/FigureStock.h"
#include "content/GameContent.h"
#include "content/Scenes.h"
#include "content/Templates.h"
#include "content/VillageLayout.h"
#include "enemies/EnemyAnomali.h"
#include "enemies/EnemyStats.h"
#include "foundation/Platform.h"
#include "platform/app/Game.h"
#include "platform/input/Input.h"
#include "platform/nav/CrowdParams.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/store/MemoryProfileStore.h"

namespace {

using namespace laga;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 1.0f / 60;
constexpr int kWarmupFrames = 120;
constexpr int kMeasuredFrames = 1200;
/// One enemy falls every this many frames (two seconds at 60 Hz) while the village is measured.
constexpr int kKillEvery = 120;
/// The enemies' reach: they stop chasing within it (the pursuit's attack range).
constexpr float kAttackRange = 2;

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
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

double since(Clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

/// The Offline scene with `n` enemies on rings around the standing player.
struct Village {
    ContentRegistry content;
    MemoryProfileStore store;
    Input input;
    std::unique_ptr<Game> game;
    Scene* scene = nullptr;
    int kills = 0;

    explicit Village(int n) {
        registerGameContent(content);
        Platform::resetForNewProcess();
        game = std::make_unique<Game>(content, GameSettings{.seed = 1, .openLinks = false});
        game->services().provide<ProfileStore>(&store);
        game->services().provide<Input>(&input);
        game->loadSceneNow("Offline");
        scene = game->scene();
        const int extra = std::max(0, n - content::kStartingFighters - content::kStartingAnomalies);
        game->tick(kDt);  // the level's enemies join the crowd
        // The level's own enemies are spread through the village; bring them onto the rings.
        int placed = 0;
        for (GameObject* e : scene->findAllWithTag("Enemy"))
            if (auto* agent = e->getComponent<NavMeshAgent>()) agent->warp(ringPoint(placed++, n));
        for (int i = 0; i < extra; ++i)
            scene->instantiate(i % 2 ? content::kAnomalies[i % 3] : content::kEnemyFighter,
                               ringPoint(placed + i, n));
        for (int i = 0; i < kWarmupFrames; ++i) frame();
    }

    /// Keeps the player standing: its health is topped up between frames.
    void holdPlayer() {
        if (GameObject* p = scene->findWithTag("Player"))
            if (auto* stats = p->getComponent<StatsOffline>()) stats->health = 100;
    }

    void frame() {
        game->tick(kDt);
        input.endFrame();
    }

    /// The next enemy to fall: fighters and anomalies by turns. Chosen outside the timing.
    struct Victim {
        EnemyStats* fighter = nullptr;
        EnemyAnomali* anomaly = nullptr;
    };
    Victim pickVictim() {
        const bool fighter = kills++ % 2 == 0;
        for (GameObject* e : scene->findAllWithTag("Enemy")) {
            if (auto* stats = e->getComponent<EnemyStats>(); stats && fighter && !stats->isDead)
                return {.fighter = stats};
            if (auto* anomaly = e->getComponent<EnemyAnomali>();
                anomaly && !fighter && anomaly->health > 0)
                return {.anomaly = anomaly};
        }
        return {};
    }
    /// The deadly blow: the enemy dies, pays and is replaced the way a player's blow does it.
    static void strike(const Victim& v) {
        if (v.fighter) v.fighter->TakeDamage(1000);
        if (v.anomaly) v.anomaly->TakeDamage(1000);
    }
};

/// The Offline scene with `n` enemies in all (the level's 10 and extra ones alternating
/// fighters and anomalies), one killed every two seconds; the kill is inside its frame.
void BM_OfflineFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Village village(n);
    std::vector<double> micros;
    micros.reserve(kMeasuredFrames);
    for (auto _ : state) {
        for (int i = 0; i < kMeasuredFrames; ++i) {
            village.holdPlayer();
            const bool killing = i % kKillEvery == kKillEvery - 1;
            const Village::Victim victim = killing ? village.pickVictim() : Village::Victim{};
            const auto t0 = Clock::now();
            if (killing) Village::strike(victim);
            village.frame();
            micros.push_back(since(t0));
        }
    }
    setCounters(state, micros);
    state.counters["objects"] = static_cast<double>(village.scene->objects().size());
}
BENCHMARK(BM_OfflineFrame)
    ->Arg(10)
    ->Arg(32)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

/// What a kill adds to the frame thread at 32 enemies: the frame that holds the kill (death,
/// pay, replacement made) and the frame after it, each above the median plain frame; and the
/// three frames after those, in which the next replacement fighter's figure is built ahead
/// (after a fighter's kill; `stock2` to `stock4`).
void BM_OfflineKill(benchmark::State& state) {
    constexpr int kEvery = 60, kKills = 40;
    Village village(32);
    std::vector<double> plain, killFrame, nextFrame, strikeOnly;
    std::vector<double> stockFrames[3], killByKind[2];  // [0] fighters, [1] anomalies
    for (auto _ : state) {
        for (int i = 0; i < kEvery * kKills; ++i) {
            village.holdPlayer();
            const int phase = i % kEvery;
            const bool afterFighter = (i / kEvery) % 2 == 0;  // kills alternate, fighters first
            const Village::Victim victim = phase == 0 ? village.pickVictim() : Village::Victim{};
            const auto t0 = Clock::now();
            if (phase == 0) {
                Village::strike(victim);
                strikeOnly.push_back(since(t0));
            }
            village.frame();
            const double us = since(t0);
            if (phase == 0) {
                killFrame.push_back(us);
                killByKind[afterFighter ? 0 : 1].push_back(us);
            } else if (phase == 1)
                nextFrame.push_back(us);
            else if (phase <= 4 && afterFighter)
                stockFrames[phase - 2].push_back(us);
            else if (phase > 5)
                plain.push_back(us);
        }
    }
    const double base = percentile(plain, 0.5);
    for (int k = 0; k < 3; ++k)
        state.counters["stock" + std::to_string(k + 2) + "_p50_us"] =
            percentile(stockFrames[k], 0.5) - base;
    state.counters["plain_p50_us"] = base;
    state.counters["kill_p50_us"] = percentile(killFrame, 0.5) - base;
    state.counters["kill_p99_us"] = percentile(killFrame, 0.99) - base;
    state.counters["kill_fighter_p50_us"] = percentile(killByKind[0], 0.5) - base;
    state.counters["kill_anomaly_p50_us"] = percentile(killByKind[1], 0.5) - base;
    state.counters["next_p50_us"] = percentile(nextFrame, 0.5) - base;
    state.counters["blow_p50_us"] = percentile(strikeOnly, 0.5);
}
BENCHMARK(BM_OfflineKill)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Making one replacement from its template in the running village (what a kill adds besides
/// the death itself): the object tree, its components and looks. Arg 0: a fighter and 1: an
/// anomaly, built whole (the stock of figures is switched off and emptied); 2 and 3: the same
/// wearing the figure built ahead (the stock is given the frames it needs between copies). The
/// made enemy is removed again outside the timing.
void BM_MakeReplacement(benchmark::State& state) {
    Village village(10);
    const int kind = static_cast<int>(state.range(0));
    const bool anomaly = kind % 2 == 1, stocked = kind >= 2;
    const std::string_view name = anomaly ? content::kAnomalies[0] : content::kEnemyFighter;
    auto* stock = village.scene->findInstance<content::FigureStock>();
    auto ready = [&] { return stock && (anomaly ? stock->anomalyReady(0) : stock->ready()); };
    if (stock && !stocked) {
        stock->setEnabled(false);
        if (stock->shelf()) village.scene->destroy(*stock->shelf());
        village.frame();
    }
    const Vec3 at = content::fighterSpawnPoints()[0];
    std::vector<double> micros;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        GameObject* made = village.scene->instantiate(name, at);
        micros.push_back(since(t0));
        state.PauseTiming();
        if (made) village.scene->destroy(*made);
        village.frame();
        for (int i = 0; stocked && !ready() && i < 10; ++i) village.frame();
        state.ResumeTiming();
    }
    setCounters(state, micros);
}
BENCHMARK(BM_MakeReplacement)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Iterations(400)
    ->Unit(benchmark::kMicrosecond);

/// Layer groups of the bare run, as the game's layer table and its broadphase rule give them:
/// pairs need a trigger volume or the dynamic player on one side, enemies never meet enemies
/// nor the village geometry.
enum BareGroup : int { kStaticG = 1, kPlayerG = 2, kEnemySolidG = 4, kEnemyTriggerG = 8 };
constexpr int kStaticMask = kPlayerG;
constexpr int kPlayerMask = kStaticG | kPlayerG | kEnemySolidG | kEnemyTriggerG;
constexpr int kEnemySolidMask = kPlayerG;
constexpr int kEnemyTriggerMask = kPlayerG;

/// An enemy of the bare run: its kind's shape and speed as the game's templates and pursuit
/// draws give them (fighters 8 to 12 units a second, anomalies 5 to 6).
struct BareKind {
    float radius, height, speed, acceleration;
};
constexpr BareKind kBareKinds[] = {
    {0.4f, 1.7f, 10, 8},    // fighter
    {0.35f, 1.8f, 5, 4},    // pocong
    {0.6f, 2.4f, 5.5f, 6},  // genderuwo
    {0.35f, 1.9f, 6, 12},   // kuntilanak
};
const BareKind& bareKind(int i) {
    return i % 2 ? kBareKinds[1 + i % 3] : kBareKinds[0];
}

/// Bare Bullet and DetourCrowd for the same counts: the ground, the village's solid boxes and
/// trees, the player's dynamic capsule and receiving volume, and per enemy a moved capsule plus
/// its receiving volume; a crowd agent per enemy walking to the standing player over the same
/// navigation mesh, with the game's avoidance, agent parameters and stopping rule (top speed 0
/// within reach of the player, avoidance on only among others). Per frame: the enemies' bodies
/// follow their agents, the physics steps a 60 Hz frame holds (5 per 6 frames), trigger entries
/// read from the step's own contacts, and one crowd update.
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
        world.addCollisionObject(o.get(), kStaticG, kStaticMask);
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

    // Capsule sizes as the colliders give them: full height includes the caps.
    auto capsule = [&](float radius, float height) {
        shapes.push_back(
            std::make_unique<btCapsuleShape>(radius, std::max(0.0f, height - 2 * radius)));
        return shapes.back().get();
    };
    const Vec3 start = content::playerStart();
    btDefaultMotionState playerMotion(
        btTransform(btQuaternion::getIdentity(), btVector3(start.x, 0.85f, start.z)));
    btRigidBody::btRigidBodyConstructionInfo playerInfo(70, &playerMotion, capsule(0.35f, 1.7f),
                                                        btVector3(0, 0, 0));
    playerInfo.m_friction = 0.6f;
    btRigidBody player(playerInfo);
    player.setAngularFactor(0);
    player.setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(&player, kPlayerG, kPlayerMask);
    btCollisionObject playerVolume;
    playerVolume.setCollisionShape(capsule(0.5f, 1.8f));
    playerVolume.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world.addCollisionObject(&playerVolume, kPlayerG, kPlayerMask);
    player.setIgnoreCollisionCheck(&playerVolume, true);

    struct BareEnemy {
        std::unique_ptr<btCollisionObject> body, volume;
        float lift;
    };
    std::vector<BareEnemy> enemies;
    for (int i = 0; i < n; ++i) {
        const BareKind& k = bareKind(i);
        BareEnemy e{std::make_unique<btCollisionObject>(), std::make_unique<btCollisionObject>(),
                    k.height / 2};
        e.body->setCollisionShape(capsule(k.radius, k.height));
        e.volume->setCollisionShape(capsule(k.radius + 0.1f, k.height));
        e.volume->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addCollisionObject(e.body.get(), kEnemySolidG, kEnemySolidMask);
        world.addCollisionObject(e.volume.get(), kEnemyTriggerG, kEnemyTriggerMask);
        enemies.push_back(std::move(e));
    }

    Result<NavMeshBuilt> nav = buildNavMesh(geometry, NavBuildSettings{});
    if (!nav) {
        state.SkipWithError(nav.error().c_str());
        return;
    }
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(std::max(n, 1), 2.0f, nav->mesh.get());
    const dtObstacleAvoidanceParams avoidance =
        crowd::avoidance(*crowd->getObstacleAvoidanceParams(0));
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    const dtQueryFilter* filter = crowd->getFilter(0);
    const float extents[3] = {2, 4, 2};
    float target[3];
    dtPolyRef targetRef = 0;
    const float playerAt[3] = {start.x, start.y, start.z};
    crowd->getNavMeshQuery()->findNearestPoly(playerAt, extents, filter, &targetRef, target);
    std::vector<int> agents;
    for (int i = 0; i < n; ++i) {
        const BareKind& k = bareKind(i);
        const dtCrowdAgentParams p = crowd::agentParams({.radius = k.radius,
                                                         .height = k.height,
                                                         .speed = k.speed,
                                                         .acceleration = k.acceleration},
                                                        false, false);
        const Vec3 at = ringPoint(i, n);
        float pos[3] = {at.x, 0, at.z}, snapped[3];
        dtPolyRef ref = 0;
        crowd->getNavMeshQuery()->findNearestPoly(pos, extents, filter, &ref, snapped);
        const int idx = crowd->addAgent(snapped, &p);
        agents.push_back(idx);
        if (idx >= 0) crowd->requestMoveTarget(idx, targetRef, target);
    }

    // The game's stopping rule, from the same table: hold within reach, avoid only in company.
    auto syncAgents = [&] {
        for (int i = 0; i < n; ++i) {
            if (agents[i] < 0) continue;
            const dtCrowdAgent* ag = crowd->getAgent(agents[i]);
            const float dx = ag->npos[0] - start.x, dz = ag->npos[2] - start.z;
            const bool holding = dx * dx + dz * dz <= kAttackRange * kAttackRange;
            const BareKind& k = bareKind(i);
            const dtCrowdAgentParams wanted = crowd::agentParams({.radius = k.radius,
                                                                  .height = k.height,
                                                                  .speed = k.speed,
                                                                  .acceleration = k.acceleration},
                                                                 holding, ag->nneis > 0);
            if (crowd::paramsChanged(wanted, ag->params))
                crowd->updateAgentParameters(agents[i], &wanted);
        }
    };
    auto follow = [&] {
        for (int i = 0; i < n; ++i) {
            if (agents[i] < 0) continue;
            const float* p = crowd->getAgent(agents[i])->npos;
            const btTransform t(btQuaternion::getIdentity(),
                                btVector3(p[0], p[1] + enemies[i].lift, p[2]));
            enemies[i].body->setWorldTransform(t);
            enemies[i].volume->setWorldTransform(t);
        }
        btTransform at;
        playerMotion.getWorldTransform(at);
        playerVolume.setWorldTransform(
            btTransform(btQuaternion::getIdentity(), at.getOrigin() + btVector3(0, 0.05f, 0)));
    };
    // Trigger entries from the contacts the step found: pairs touching now and not before.
    std::vector<uint64_t> touching, previous, entries;
    auto triggerEntries = [&] {
        touching.clear();
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            const btCollisionObject* a = manifold->getBody0();
            const btCollisionObject* b = manifold->getBody1();
            if (a->hasContactResponse() && b->hasContactResponse()) continue;
            bool overlap = false;
            for (int c = 0; c < manifold->getNumContacts() && !overlap; ++c)
                overlap = manifold->getContactPoint(c).getDistance() <= 0;
            if (!overlap) continue;
            auto ka = reinterpret_cast<uintptr_t>(a), kb = reinterpret_cast<uintptr_t>(b);
            if (ka > kb) std::swap(ka, kb);
            touching.push_back(static_cast<uint64_t>(ka) * 31 + kb);
        }
        std::sort(touching.begin(), touching.end());
        entries.clear();
        std::set_difference(touching.begin(), touching.end(), previous.begin(), previous.end(),
                            std::back_inserter(entries));
        previous.swap(touching);
        benchmark::DoNotOptimize(entries.data());
    };
    for (int i = 0; i < kWarmupFrames; ++i) {
        syncAgents();
        crowd->update(kDt, nullptr);
    }

    std::vector<double> micros;
    micros.reserve(kMeasuredFrames);
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < kMeasuredFrames; ++i, ++frame) {
            const auto t0 = Clock::now();
            follow();
            if (frame % 6 != 5) {
                world.stepSimulation(0.02f, 0, 0.02f);
                triggerEntries();
            }
            syncAgents();
            crowd->update(kDt, nullptr);
            micros.push_back(since(t0));
        }
    }
    setCounters(state, micros);
    dtFreeCrowd(crowd);
    for (auto& e : enemies) {
        world.removeCollisionObject(e.body.get());
        world.removeCollisionObject(e.volume.get());
    }
    for (auto& o : objects) world.removeCollisionObject(o.get());
    world.removeCollisionObject(&playerVolume);
    world.removeRigidBody(&player);
}
BENCHMARK(BM_BarePhysicsAndCrowd)
    ->Arg(10)
    ->Arg(32)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
