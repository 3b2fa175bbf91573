// The scenes and templates of the game build what play needs.
#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "content/Scenes.h"
#include "content/VillageLayout.h"
#include "enemies/AnomaliSpawnw.h"
#include "enemies/EnemyAnomali.h"
#include "enemies/EnemySkin.h"
#include "enemies/EnemySpawn.h"
#include "enemies/EnemyStats.h"
#include "enemies/TungTung.h"
#include "foundation/Platform.h"
#include "foundation/StatsUIOffline.h"
#include "platform/app/Game.h"
#include "platform/input/Input.h"
#include "platform/nav/NavWorld.h"
#include "platform/render/Camera.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace laga {
namespace {

// Loads no scene in SetUp, so a test can first put values in the store and then choose its scene
// with load().
struct Built : ::testing::Test {
    void SetUp() override {
        Platform::resetForNewProcess();
        registerGameContent(content);
        game = std::make_unique<Game>(content, GameSettings{.seed = 9, .openLinks = false});
        game->services().provide<ProfileStore>(&store);
        game->services().provide<Input>(&input);
    }
    void TearDown() override {
        game.reset();
        Platform::resetForNewProcess();
    }
    Scene& load(const char* name) {
        // A fatal ASSERT can stand only in a function returning void; this one returns the scene,
        // so a failed load is reported with EXPECT.
        EXPECT_TRUE(game->loadSceneNow(name));
        // Runs one frame, so callers see the scene after its objects have had their first update.
        game->tick(1.0f / 60);
        return *game->scene();
    }
    ContentRegistry content;
    MemoryProfileStore store;
    Input input;
    std::unique_ptr<Game> game;
};

// Gives the first match in the scene's order. Inactive objects are searched too, which is how the
// closed settings panel and the hidden notice are found.
GameObject* named(Scene& s, std::string_view name) {
    for (GameObject* o : s.objects())
        if (o->name() == name) return o;
    return nullptr;
}

TEST_F(Built, TheMenuSaysItsNamingMessagesOnScreenAndWakesItsSettings) {
    // Must be in the store before the scene loads, as the menu starts up from the profile it
    // finds.
    store.setInt("register", 1);
    Scene& s = load("Menu");
    for (int i = 0; i < 70; ++i) game->tick(1.0f / 60);
    // The quality labels are there before the settings panel was ever opened.
    EXPECT_FALSE(named(s, "SettingsPanel")->activeSelf());
    auto label = [&](const char* button) {
        return named(s, button)->findChild("Label")->getComponent<Text>()->text;
    };
    EXPECT_EQ(label("TextureQualityButton"), "High");
    EXPECT_EQ(label("GraphicsQualityButton"), "Medium");

    GameObject* notice = named(s, "NamingNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->activeSelf());
    // Types and clicks as a player would. The test gives the profile no coins, so the renaming is
    // refused, and the expected text says there are not enough.
    named(s, "InputNama")->getComponent<InputField>()->setText("Ab");
    named(s, "GantiNama")->getComponent<Button>()->click();
    EXPECT_TRUE(notice->activeSelf()) << "a refusal is seen, not only heard";
    EXPECT_EQ(notice->findChild("Text")->getComponent<Text>()->text, "Coin tidak cukup");
    // Three seconds of frames without any input: the notice has to close on its own timer.
    for (int i = 0; i < 60 * 3; ++i) game->tick(1.0f / 60);
    EXPECT_FALSE(notice->activeSelf()) << "the notice goes by itself";
}

TEST_F(Built, EveryRegisteredSceneLoadsAndRuns) {
    // The scenes load one after another in the same game, so leaving each of them for the next is
    // exercised as well as loading it.
    for (const auto& name : content.sceneNames()) {
        ASSERT_TRUE(game->loadSceneNow(name)) << name;
        for (int i = 0; i < 30; ++i) game->tick(1.0f / 60);
    }
    // Checked by name, because the loop above covers only what is registered and would not notice
    // this scene missing.
    EXPECT_EQ(content.scene("Game") != nullptr, true) << "the reload button's scene";
}

TEST_F(Built, TheVillageStartsWithItsFightersAnomaliesAndSpawners) {
    Scene& s = load("Offline");
    int fighters = 0, anomalies = 0;
    for (auto* e : s.findAllWithTag("Enemy")) {
        // Both kinds carry the same tag, so the component tells them apart; each comparison adds 0
        // or 1.
        fighters += e->getComponent<EnemyStats>() != nullptr;
        anomalies += e->getComponent<EnemyAnomali>() != nullptr;
    }
    EXPECT_EQ(fighters, content::kStartingFighters);
    EXPECT_EQ(anomalies, content::kStartingAnomalies);
    ASSERT_NE(s.findWithTag("Player"), nullptr);
    EXPECT_NE(s.findInstance<StatsUIOffline>(), nullptr);
    // Stops the test when there is no spawner, because the next line follows the pointer. The
    // anomaly spawner is guarded in the same way.
    ASSERT_NE(s.findInstance<EnemySpawn>(), nullptr);
    EXPECT_FALSE(s.findInstance<EnemySpawn>()->SpawnPostions.empty());
    ASSERT_NE(s.findInstance<AnomaliSpawnw>(), nullptr);
    EXPECT_EQ(s.findInstance<AnomaliSpawnw>()->enemyTemplate.size(), 3u);
    EXPECT_GE(s.findAll<TungTung>().size(), 2u) << "the kentongan and the bedug";
    EXPECT_TRUE(NavWorld::of(s).built());
    EXPECT_NE(Camera::main(s), nullptr);
}

TEST_F(Built, SpawnPointsStandOnWalkableGroundAndTheStartIsFair) {
    Scene& s = load("Offline");
    NavWorld& nav = NavWorld::of(s);
    // Takes the nearest point of the navigation mesh and compares ground positions only, leaving
    // height out. A point 0.2 from the mesh passes, one 0.5 away fails, and so does one with no
    // mesh near it.
    auto walkable = [&](Vec3 p) {
        auto on = nav.nearestPoint(p);
        return on && distance(Vec3{on->x, 0, on->z}, Vec3{p.x, 0, p.z}) < 0.3f;
    };
    EXPECT_TRUE(walkable(content::playerStart()));
    for (Vec3 p : content::fighterSpawnPoints()) EXPECT_TRUE(walkable(p)) << p.x << "," << p.z;
    for (Vec3 p : content::anomalySpawnPoints()) EXPECT_TRUE(walkable(p)) << p.x << "," << p.z;
    // A player met by one or two at a time: of the first fighters at most one stands within
    // the longest detection range (29) of the start; no anomaly point within its own (19).
    int nearFighters = 0;
    // Takes the first spawn points as the places of the starting fighters, so the order of that
    // list matters: moving a near point to the front can break this. There must be at least as
    // many points as fighters.
    for (int f = 0; f < content::kStartingFighters; ++f)
        nearFighters += distance(content::fighterSpawnPoints()[f], content::playerStart()) <= 29;
    EXPECT_LE(nearFighters, 1);
    // Strictly greater: an anomaly point exactly 19 away would already count as within range.
    for (Vec3 p : content::anomalySpawnPoints())
        EXPECT_GT(distance(p, content::playerStart()), 19) << p.x << "," << p.z;
}

TEST_F(Built, FightersWearTheCataloguesAndGetVillageNames) {
    Scene& s = load("Offline");
    for (auto* skin : s.findAll<EnemySkin>()) {
        // These are lower bounds, so the catalogues can grow without touching the test but not
        // shrink below them.
        EXPECT_GE(skin->sarungMaterials.size(), 8u);
        EXPECT_GE(skin->bajuMaterials.size(), 8u);
        EXPECT_GE(skin->hiasanKepalaS.size(), 6u);
        EXPECT_GE(skin->senjataS.size(), 6u);
        ASSERT_TRUE(skin->sarung);
        // The chosen index and the cloth really worn must agree, so code that changes one has to
        // change the other.
        EXPECT_EQ(skin->sarung->material(), skin->sarungMaterials[skin->sarungIndex]);
    }
    for (auto* stats : s.findAll<EnemyStats>()) {
        EXPECT_GE(stats->enemyNames.size(), 10u);
        EXPECT_FALSE(stats->enemyName.empty());
    }
}

}  // namespace
}  // namespace laga
