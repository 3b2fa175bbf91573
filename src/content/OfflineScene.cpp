#include "content/Scenes.h"

#include "content/Looks.h"
#include "content/Templates.h"
#include "content/VillageLayout.h"
#include "enemies/AnomaliSpawnw.h"
#include "enemies/EnemySpawn.h"
#include "enemies/TungTung.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"

namespace laga::content {

namespace {

/// A solid box of the village: a static collider and an obstacle of the navigation mesh.
void solid(Scene& scene, GameObject& parent, std::string name, Vec3 center, Vec3 size, float yaw) {
    GameObject& o = scene.createObject(std::move(name), &parent);
    o.transform().setPosition(center);
    o.transform().setRotation(Quat::euler(0, yaw));
    o.addComponent<BoxCollider>(BoxCollider::Settings{.size = size, .layer = PhysicsLayers::Static});
    NavWorld::of(scene).addBox(center, size, Quat::euler(0, yaw));
}

/// A prop that answers a strike with its sound: a solid body and a trigger around it.
void struckProp(Scene& scene, GameObject& parent, std::string name, Placed at, Vec3 size,
                AudioClip clip) {
    solid(scene, parent, name + "Body", at.position + Vec3{0, size.y / 2, 0}, size, at.yaw);
    GameObject& o = scene.createObject(std::move(name), &parent);
    o.transform().setPosition(at.position + Vec3{0, size.y / 2, 0});
    o.transform().setRotation(Quat::euler(0, at.yaw));
    o.addComponent<BoxCollider>(BoxCollider::Settings{
        .size = size + Vec3{0.6f, 0.4f, 0.6f}, .isTrigger = true, .layer = PhysicsLayers::Prop});
    auto& source = o.addComponent<AudioSource>();
    source.clip = std::move(clip);
    o.addComponent<TungTung>().audioSource = source.refAs<AudioSource>();
}

void buildVillageSolids(Scene& scene) {
    GameObject& village = scene.createObject("VillageColliders");
    const float side = kVillageHalfSize * 2 + 10;
    solid(scene, village, "Ground", {0, -0.5f, 0}, {side, 1, side}, 0);
    int i = 0;
    for (const Placed& h : villageHouses())
        solid(scene, village, "House" + std::to_string(i++), h.position + Vec3{0, 2.5f, 0},
              {7, 5, 6}, h.yaw);
    i = 0;
    for (const Placed& t : villageTrees())
        solid(scene, village, "Tree" + std::to_string(i++), t.position + Vec3{0, 2, 0},
              {0.7f, 4, 0.7f}, t.yaw);
    i = 0;
    for (const FenceRun& f : villageFences()) {
        const Vec3 d = f.to - f.from;
        const float yaw = std::atan2(d.x, d.z) * kRadToDeg;
        solid(scene, village, "Fence" + std::to_string(i++), (f.from + f.to) * 0.5f + Vec3{0, 0.6f, 0},
              {0.3f, 1.2f, d.length()}, yaw);
    }
    i = 0;
    for (const Placed& c : villageCrates())
        solid(scene, village, "Crate" + std::to_string(i++), c.position + Vec3{0, 0.4f, 0},
              {0.8f, 0.8f, 0.8f}, c.yaw);
    const Placed well = villageWell();
    solid(scene, village, "Well", well.position + Vec3{0, 0.5f, 0}, {1.8f, 1, 1.8f}, well.yaw);
    struckProp(scene, village, "Kentongan", villageKentongan(), {0.5f, 2.0f, 0.5f}, clips::kentongan());
    struckProp(scene, village, "Bedug", villageBedug(), {1.6f, 1.4f, 1.2f}, clips::bedug());
}

}  // namespace

void buildOfflineScene(Scene& scene) {
    buildPlatform(scene);
    applyDefaultLayerRules(PhysicsWorld::of(scene));
    addVillageEnvironment(scene);
    buildVillageSolids(scene);
    addVillageLooks(scene);
    NavWorld::of(scene).build();

    GameObject& points = scene.createObject("SpawnPoints");
    auto& fighters = scene.createObject("EnemySpawn").addComponent<EnemySpawn>();
    fighters.enemyTemplate = TemplateRef{std::string(kEnemyFighter)};
    int i = 0;
    for (Vec3 p : fighterSpawnPoints()) {
        GameObject& o = scene.createObject("FighterSpawn" + std::to_string(i++), &points);
        o.transform().setPosition(p);
        fighters.SpawnPostions.push_back(o.transformRef());
    }
    auto& anomalies = scene.createObject("AnomaliSpawnw").addComponent<AnomaliSpawnw>();
    for (auto name : kAnomalies) anomalies.enemyTemplate.push_back(TemplateRef{std::string(name)});
    i = 0;
    for (Vec3 p : anomalySpawnPoints()) {
        GameObject& o = scene.createObject("AnomalySpawn" + std::to_string(i++), &points);
        o.transform().setPosition(p);
        anomalies.SpawnPostions.push_back(o.transformRef());
    }

    scene.instantiate(kPlayerAvatar, playerStart());
    // The level's first enemies stand at the spawn points; replacements come from the spawners.
    const auto fighterPoints = fighterSpawnPoints();
    for (int f = 0; f < kStartingFighters; ++f)
        scene.instantiate(kEnemyFighter, fighterPoints[f % fighterPoints.size()]);
    const auto anomalyPoints = anomalySpawnPoints();
    for (int a = 0; a < kStartingAnomalies; ++a)
        scene.instantiate(kAnomalies[a % 3], anomalyPoints[a % anomalyPoints.size()]);
}

}  // namespace laga::content
