#include "content/Scenes.h"

#include "content/ClipLibrary.h"
#include "content/FigureStock.h"
#include "content/Looks.h"
#include "content/Templates.h"
#include "content/VillageLayout.h"
#include "content/VillageModels.h"
#include "enemies/AnomaliSpawnw.h"
#include "enemies/EnemySpawn.h"
#include "enemies/TungTung.h"
#include "foundation/GameLayers.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "services/LeaderboardSc.h"

namespace laga::content {

namespace {

/// The solid parts of a model: static colliders and obstacles of the navigation mesh.
void addSolids(Scene& scene, const VillageModel& model) {
    for (const SolidBox& box : model.solids) {
        GameObject& o = scene.createObject("Solid", model.root);
        o.transform().setPosition(box.center);
        o.transform().setRotation(box.rotation);
        o.addComponent<BoxCollider>(
            BoxCollider::Settings{.size = box.size, .layer = GameLayers::Static});
        NavWorld::of(scene).addBox(box.center, box.size, box.rotation);
    }
    // Roofs stop the camera's view (it pulls in under the eaves) but nothing on the ground.
    for (const SolidBox& box : model.roofs) {
        GameObject& o = scene.createObject("Roof", model.root);
        o.transform().setPosition(box.center);
        o.transform().setRotation(box.rotation);
        o.addComponent<BoxCollider>(
            BoxCollider::Settings{.size = box.size, .layer = GameLayers::Static});
    }
}

/// A prop that answers a strike with its sound. The trigger around its solid parts carries the
/// sound and the TungTung, since an entry is told to the trigger's own object.
void makeStruck(Scene& scene, const VillageModel& model, AudioClip clip) {
    for (const SolidBox& box : model.solids) {
        GameObject& o = scene.createObject("StrikeVolume", model.root);
        o.transform().setPosition(box.center);
        o.transform().setRotation(box.rotation);
        o.addComponent<BoxCollider>(BoxCollider::Settings{.size = box.size + Vec3{0.6f, 0.4f, 0.6f},
                                                          .isTrigger = true,
                                                          .layer = GameLayers::Prop});
        auto& source = o.addComponent<AudioSource>();
        source.clip = clip;
        o.addComponent<TungTung>().audioSource = source.refAs<AudioSource>();
    }
}

/// The village of the layout: ground and paths, houses, trees, fences, props, the well.
void buildVillage(Scene& scene) {
    static const GroundPath paths[] = {{{0, 0, -30}, {0, 0, 29}, 3},
                                       {{-27, 0, 3}, {27, 0, -2}, 2.5f},
                                       {{-20, 0, -18}, {20, 0, 20}, 2}};
    addSolids(scene, buildGround(scene, kVillageHalfSize * 2 + 10, paths));
    for (const Placed& h : villageHouses())
        addSolids(scene, buildHouse(scene, h.position, h.yaw, h.variant));
    for (const Placed& t : villageTrees())
        addSolids(scene, buildTree(scene, t.position, t.yaw, t.variant));
    for (const FenceRun& f : villageFences()) addSolids(scene, buildFence(scene, f.from, f.to));
    int i = 0;
    for (const Placed& c : villageCrates())
        addSolids(scene, buildProp(scene, i++ % 2 ? Prop::Basket : Prop::Crate, c.position, c.yaw));
    addSolids(scene, buildProp(scene, Prop::Gardu, {-12, 0, 8}, 30));
    addSolids(scene, buildProp(scene, Prop::WaterJar, {8, 0, 4}, 0));
    addSolids(scene, buildProp(scene, Prop::Haystack, {-30, 0, -18}, 10));
    const Placed well = villageWell();
    addSolids(scene, buildWell(scene, well.position, well.yaw));
    const Placed k = villageKentongan();
    const VillageModel kentongan = buildKentongan(scene, k.position, k.yaw);
    addSolids(scene, kentongan);
    makeStruck(scene, kentongan, clips::kentongan());
    const Placed b = villageBedug();
    const VillageModel bedug = buildBedug(scene, b.position, b.yaw);
    addSolids(scene, bedug);
    makeStruck(scene, bedug, clips::bedug());
}

/// Marker objects at `at`, named `prefix` + index, under `parent`.
std::vector<Ref<Transform>> spawnPoints(Scene& scene, GameObject& parent, const std::string& prefix,
                                        std::span<const Vec3> at) {
    std::vector<Ref<Transform>> out;
    for (std::size_t i = 0; i < at.size(); ++i) {
        GameObject& o = scene.createObject(prefix + std::to_string(i), &parent);
        o.transform().setPosition(at[i]);
        out.push_back(o.transformRef());
    }
    return out;
}

}  // namespace

void addVillage(Scene& scene) {
    buildVillage(scene);
}

void buildOfflineScene(Scene& scene) {
    buildPlatform(scene);
    scene.createObject("Leaderboard").addComponent<LeaderboardSc>();
    applyDefaultLayerRules(PhysicsWorld::of(scene));
    addVillageEnvironment(scene);
    buildVillage(scene);
    NavWorld::of(scene).build();

    GameObject& points = scene.createObject("SpawnPoints");
    auto& fighters = scene.createObject("EnemySpawn").addComponent<EnemySpawn>();
    fighters.enemyTemplate = TemplateRef{std::string(kEnemyFighter)};
    fighters.SpawnPostions = spawnPoints(scene, points, "FighterSpawn", fighterSpawnPoints());
    auto& anomalies = scene.createObject("AnomaliSpawnw").addComponent<AnomaliSpawnw>();
    for (auto name : kAnomalies) anomalies.enemyTemplate.push_back(TemplateRef{std::string(name)});
    anomalies.SpawnPostions = spawnPoints(scene, points, "AnomalySpawn", anomalySpawnPoints());

    scene.instantiate(kPlayerAvatar, playerStart());
    // The level's first enemies stand at the spawn points; replacements come from the spawners.
    const auto fighterPoints = fighterSpawnPoints();
    for (int f = 0; f < kStartingFighters; ++f)
        scene.instantiate(kEnemyFighter, fighterPoints[f % fighterPoints.size()]);
    const auto anomalyPoints = anomalySpawnPoints();
    for (int a = 0; a < kStartingAnomalies; ++a)
        scene.instantiate(kAnomalies[a % 3], anomalyPoints[a % anomalyPoints.size()]);
    // A replacement fighter's figure, built ahead of the next kill in quiet frames.
    scene.createObject("FigureStock").addComponent<FigureStock>();
}

}  // namespace laga::content
