// Replacement enemies' figures built ahead of the kill, in the village with its real templates
// and physics: unseen and inert while they wait, whole on the replacement.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "actions/Attack_Offline.h"
#include "content/FigureStock.h"
#include "content/GameContent.h"
#include "content/VillageLayout.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyAnomali.h"
#include "enemies/EnemySkin.h"
#include "enemies/EnemyStats.h"
#include "enemies/Pursuer.h"
#include "foundation/Platform.h"
#include "platform/app/Game.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/render/FigurePoser.h"
#include "platform/render/FigureRig.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/MemoryProfileStore.h"

namespace laga {
namespace {

using content::FigureStock;

/// Every object of the tree under `root`, `root` included.
std::vector<GameObject*> treeOf(GameObject& root) {
    // The list is also the queue: children are appended while the outer loop walks it, so parents
    // come before their children. It goes by index because push_back may move the storage and
    // would invalidate an iterator.
    std::vector<GameObject*> out{&root};
    for (std::size_t i = 0; i < out.size(); ++i)
        for (GameObject* c : out[i]->children()) out.push_back(c);
    return out;
}

/// The villager figure waiting on `shelf` (the anomalies' figures wait beside it), or null.
GameObject* fighterFigureOn(const GameObject& shelf) {
    // Looks only at the shelf's direct children and tells the villager from the anomalies by its
    // rig's style. Once the figure has been handed out the answer is null until the next one is
    // built.
    for (GameObject* o : shelf.children())
        if (auto* rig = o->getComponent<FigureRig>(); rig && rig->style == FigureStyle::Human)
            return o;
    return nullptr;
}

// Asks the poser for its present list at each call, so the answer can change for the same rig
// between waiting on the shelf and being worn.
bool posed(Scene& scene, const FigureRig* rig) {
    const auto rigs = scene.system<FigurePoser>().rigs();
    return std::find(rigs.begin(), rigs.end(), rig) != rigs.end();
}

/// The Offline scene with the enemies called off, the avatar standing with a fighter in front.
struct Stock : ::testing::Test {
    void SetUp() override {
        Platform::resetForNewProcess();
        registerGameContent(registry);
        game = std::make_unique<Game>(registry, GameSettings{.seed = 3, .openLinks = false});
        // The store and the input are members of the fixture, handed over by address before the
        // scene loads, so its objects find them from the start.
        game->services().provide<ProfileStore>(&store);
        game->services().provide<Input>(&input);
        ASSERT_TRUE(game->loadSceneNow("Offline"));
        step();
        for (Pursuer* p : scene().findAll<EnemyAI>()) callOff(*p);
        for (Pursuer* p : scene().findAll<EnemyAnomali>()) callOff(*p);
        stock = scene().findInstance<FigureStock>();
        ASSERT_NE(stock, nullptr);
        avatar = scene().findWithTag("Player");
        avatar->transform().setPosition(kAt);
        avatar->transform().setRotation(Quat::identity());
        fighter = scene().findAll<EnemyStats>().front();
        // Puts the fighter at z = -4.7, 1.3 ahead of the avatar at -6. It goes through the agent's
        // warp, so the navigation and the transform agree on the place.
        ASSERT_TRUE(fighter->getComponent<NavMeshAgent>()->warp(kAt + Vec3{0, 0, 1.3f}));
        // Gives the stock a few frames to fill; the tests start by relying on figures that already
        // wait.
        for (int i = 0; i < 6; ++i) step();
    }
    void TearDown() override {
        // The game is destroyed first, so nothing of it is still running when the platform state
        // is reset for the next test.
        game.reset();
        Platform::resetForNewProcess();
    }
    Scene& scene() { return *game->scene(); }
    void step() {
        game->tick(1.0f / 60);
        input.endFrame();
        // A replacement arrives with a chase of its own, so the fighters are called off after
        // every frame and not just once in SetUp.
        for (Pursuer* p : scene().findAll<EnemyAI>()) callOff(*p);  // replacements too
    }
    static void callOff(Pursuer& p) {
        p.StopChase();
        p.player.reset();
    }
    /// The avatar's weapon armed as an attack arms it; frames run until `fighter` falls.
    void strikeDown() {
        // With 1 health left a single blow is enough, whatever the weapon's damage. The kill still
        // goes through the physics contact, not through a direct call.
        fighter->health = 1;
        Collider& weapon = *avatar->getComponent<Attack_Offline>()->Bcollider;
        weapon.gameObject().setTag("hit");
        weapon.setEnabled(true);
        // Stops in the very frame of the death, so the caller can examine what that frame did.
        // Thirty frames, half a second, is the limit if the weapon never touches.
        for (int i = 0; i < 30 && !fighter->isDead; ++i) step();
        // Switched off at once, so the frames a test runs afterwards cannot strike anyone else.
        weapon.setEnabled(false);
        ASSERT_TRUE(fighter->isDead);
    }
    /// The standing fighters that were not there before.
    std::vector<EnemyStats*> newFighters(const std::vector<EnemyStats*>& before) {
        // New means a pointer that is not in the earlier list, so callers must take that list
        // before the kill. The dead are left out.
        std::vector<EnemyStats*> out;
        for (EnemyStats* s : scene().findAll<EnemyStats>())
            if (!s->isDead && std::find(before.begin(), before.end(), s) == before.end())
                out.push_back(s);
        return out;
    }

    static constexpr Vec3 kAt{0, 0, -6};
    // Members are destroyed in reverse order, so the registry, store and input, declared before
    // the game, outlive it.
    ContentRegistry registry;
    MemoryProfileStore store;
    Input input;
    std::unique_ptr<Game> game;
    FigureStock* stock = nullptr;
    GameObject* avatar = nullptr;
    EnemyStats* fighter = nullptr;
};

TEST_F(Stock, AWaitingFigureIsUnseenInertAndBecomesTheNextReplacementsOwn) {
    ASSERT_TRUE(stock->ready());
    ASSERT_NE(stock->shelf(), nullptr);
    // The fighter's figure and one of each anomaly kind.
    ASSERT_EQ(stock->shelf()->children().size(), 1u + content::kAnomalyKindCount);
    for (int kind = 0; kind < content::kAnomalyKindCount; ++kind)
        EXPECT_TRUE(stock->anomalyReady(kind)) << kind;
    GameObject& figure = *fighterFigureOn(*stock->shelf());
    auto* rig = figure.getComponent<FigureRig>();
    ASSERT_NE(rig, nullptr);
    // Gathered before the kill and including the shelf itself, so the loop below covers each part
    // of each waiting figure.
    const std::vector<GameObject*> parts = treeOf(*stock->shelf());
    // Gives -1 when no object has the name, so a missing anchor cannot pass for one without
    // children.
    auto childrenOf = [&](std::string_view name) {
        for (GameObject* o : parts)
            if (o->name() == name) return static_cast<int>(o->children().size());
        return -1;
    };
    EXPECT_EQ(childrenOf("HeadAnchor"), content::headDecorationCount());
    EXPECT_EQ(childrenOf("WeaponAnchor"), content::weaponCount());
    // Being inactive is not the whole check: the scene's own list of renderers must not hold the
    // waiting ones either.
    const auto shown = scene().findAll<MeshRenderer>();
    for (GameObject* o : parts) {
        EXPECT_FALSE(o->activeInHierarchy()) << o->path() << " is drawn";
        EXPECT_EQ(o->getComponent<Collider>(), nullptr) << o->path() << " can be hit";
        EXPECT_EQ(o->getComponent<NavMeshAgent>(), nullptr) << o->path() << " is in the crowd";
        if (auto* r = o->getComponent<MeshRenderer>())
            EXPECT_EQ(std::find(shown.begin(), shown.end(), r), shown.end()) << o->path();
    }
    for (GameObject* waiting : stock->shelf()->children())
        EXPECT_FALSE(posed(scene(), waiting->getComponent<FigureRig>())) << waiting->path();

    // Taken just before the kill, as newFighters() needs it to tell the replacement from those
    // already standing.
    const std::vector<EnemyStats*> before = scene().findAll<EnemyStats>();
    strikeDown();
    // Replaced in the frame of the kill, at a spawn point, wearing the waiting figure.
    const std::vector<EnemyStats*> made = newFighters(before);
    ASSERT_EQ(made.size(), 1u);
    GameObject& replacement = made[0]->gameObject();
    // The same object has moved from the shelf to the replacement; a copy, or a figure built on
    // the spot, would fail here.
    EXPECT_EQ(figure.parent(), &replacement);
    EXPECT_TRUE(figure.activeInHierarchy());
    EXPECT_TRUE(posed(scene(), rig));
    const Vec3 at = replacement.transform().position();
    const auto points = content::fighterSpawnPoints();
    EXPECT_TRUE(std::any_of(points.begin(), points.end(),
                            [&](Vec3 p) {
                                // Height is left out, so only the place on the ground counts, to
                                // within a hundredth of a unit.
                                return Vec3{p.x - at.x, 0, p.z - at.z}.length() < 0.01f;
                            }))
        << at.x << " " << at.z;
    EXPECT_FALSE(stock->ready());
    EXPECT_EQ(fighterFigureOn(*stock->shelf()), nullptr);

    // The next frame builds nothing; a few later the next figure waits again.
    step();
    EXPECT_EQ(fighterFigureOn(*stock->shelf()), nullptr) << "the frame after the kill is quiet";
    auto* skin = replacement.getComponent<EnemySkin>();
    int decorations = 0, weapons = 0;
    // Each true adds 1, and an empty entry adds nothing. The whole catalogue hangs on the figure,
    // but exactly one head decoration and one weapon may show.
    for (const auto& o : skin->hiasanKepalaS) decorations += o && o->activeInHierarchy();
    for (const auto& o : skin->senjataS) weapons += o && o->activeInHierarchy();
    EXPECT_EQ(decorations, 1);
    EXPECT_EQ(weapons, 1);
    // The refill may take several frames, so this waits up to six and stops as soon as the stock
    // reports ready.
    for (int i = 0; i < 6 && !stock->ready(); ++i) step();
    EXPECT_TRUE(stock->ready());
    // The figure handed over now belongs to the replacement, so the one on the shelf must be
    // another object.
    EXPECT_NE(fighterFigureOn(*stock->shelf()), &figure);
}

TEST_F(Stock, AnAnomalysReplacementWearsTheWaitingFigureOfItsKind) {
    // Remembers the anomaly figures before the kill, so that the one worn later can be recognised
    // by its address.
    std::vector<GameObject*> waiting;
    for (GameObject* o : stock->shelf()->children())
        if (o != fighterFigureOn(*stock->shelf())) waiting.push_back(o);
    ASSERT_EQ(waiting.size(), static_cast<std::size_t>(content::kAnomalyKindCount));
    EnemyAnomali* anomaly = scene().findAll<EnemyAnomali>().front();
    ASSERT_TRUE(anomaly->getComponent<NavMeshAgent>()->warp(kAt + Vec3{0, 0, 1.3f}));
    step();
    const std::vector<EnemyAnomali*> before = scene().findAll<EnemyAnomali>();
    anomaly->health = 1;
    Collider& weapon = *avatar->getComponent<Attack_Offline>()->Bcollider;
    weapon.gameObject().setTag("hit");
    weapon.setEnabled(true);
    // A fallen anomaly goes at the end of the frame of its death.
    const Ref<EnemyAnomali> struck = anomaly->refAs<EnemyAnomali>();
    // The Ref turns false once the anomaly is destroyed, which ends the loop. The raw pointer must
    // not be followed after that.
    for (int i = 0; i < 30 && struck; ++i) step();
    weapon.setEnabled(false);
    ASSERT_FALSE(struck) << "the anomaly fell";
    EnemyAnomali* made = nullptr;
    for (EnemyAnomali* a : scene().findAll<EnemyAnomali>())
        if (std::find(before.begin(), before.end(), a) == before.end()) made = a;
    ASSERT_NE(made, nullptr) << "replaced in the frame of the kill";
    auto* rig = made->gameObject().getComponentInChildren<FigureRig>();
    ASSERT_NE(rig, nullptr);
    // The rig's object must be one of those that waited, not a figure made for the occasion.
    EXPECT_NE(std::find(waiting.begin(), waiting.end(), &rig->gameObject()), waiting.end());
    EXPECT_EQ(rig->gameObject().parent(), &made->gameObject());
    EXPECT_TRUE(posed(scene(), rig));
    // Counts the kinds that still have a figure waiting: one kill takes one, so exactly one kind
    // is short.
    int ready = 0;
    for (int kind = 0; kind < content::kAnomalyKindCount; ++kind)
        ready += stock->anomalyReady(kind);
    EXPECT_EQ(ready, content::kAnomalyKindCount - 1);
    for (int i = 0; i < 6 && ready < content::kAnomalyKindCount; ++i) {
        step();
        ready = 0;
        for (int kind = 0; kind < content::kAnomalyKindCount; ++kind)
            ready += stock->anomalyReady(kind);
    }
    EXPECT_EQ(ready, content::kAnomalyKindCount) << "the kind taken waits again";
}

TEST_F(Stock, KillsFasterThanTheStockRefillsStillGetWholeReplacements) {
    ASSERT_TRUE(stock->ready());
    const std::vector<EnemyStats*> before = scene().findAll<EnemyStats>();
    // The loop below indexes the first three, so fewer must end the test here.
    ASSERT_GE(before.size(), 3u);
    // Three fighters fall to one sweep: one takes the waiting figure, the others build theirs.
    for (int i = 0; i < 3; ++i) before[i]->TakeDamage(1000);
    // No step has run since the blows: the replacements are made within the damage calls
    // themselves.
    const std::vector<EnemyStats*> made = newFighters(before);
    ASSERT_EQ(made.size(), 3u);
    step();
    for (EnemyStats* s : made) {
        auto* skin = s->getComponent<EnemySkin>();
        // A figure built on the spot must carry the same full catalogues as one from the shelf, so
        // all three are held to the same counts.
        EXPECT_EQ(skin->hiasanKepalaS.size(),
                  static_cast<std::size_t>(content::headDecorationCount()));
        EXPECT_EQ(skin->senjataS.size(), static_cast<std::size_t>(content::weaponCount()));
        ASSERT_NE(skin->sarung, nullptr);
        EXPECT_TRUE(skin->sarung->gameObject().activeInHierarchy());
        auto* rig = s->gameObject().getComponentInChildren<FigureRig>();
        ASSERT_NE(rig, nullptr);
        EXPECT_TRUE(posed(scene(), rig));
    }
}

}  // namespace
}  // namespace laga
