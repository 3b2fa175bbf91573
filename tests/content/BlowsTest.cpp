// Blows in the village through the real templates, colliders and physics: one blow is one
// entry and costs the table's damage once; every strike of the combo and of an anomaly lands.
#include <gtest/gtest.h>

#include <map>

#include "actions/Attack_Offline.h"
#include "actions/ColliderSkill.h"
#include "actions/Skill_Offline.h"
#include "avatar/StatsOffline.h"
#include "content/GameContent.h"
#include "content/VillageLayout.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyAnomali.h"
#include "enemies/EnemyStats.h"
#include "enemies/Pursuer.h"
#include "enemies/TungTung.h"
#include "foundation/InputNames.h"
#include "foundation/Platform.h"
#include "foundation/ProfileKeys.h"
#include "platform/app/Game.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/store/MemoryProfileStore.h"

namespace laga {
namespace {

/// The Offline scene with every enemy called off (no target), and a recorder of the hit effects
/// and sounds each figure plays.
struct Village : ::testing::Test {
    void SetUp() override {
        Platform::resetForNewProcess();
        registerGameContent(content);
        game = std::make_unique<Game>(content, GameSettings{.seed = 4, .openLinks = false});
        game->services().provide<ProfileStore>(&store);
        game->services().provide<Input>(&input);
        ASSERT_TRUE(game->loadSceneNow("Offline"));
        step();
        scene().events().listen([this](const SceneEvent& e) {
            if (e.kind == "fx" && e.detail.rfind("HitFx", 0) == 0)
                ++effects[{e.object->parent(), e.detail}];
            if (e.kind == "sound") ++sounds[e.object];
        });
        for (auto* p : scene().findAll<EnemyAI>()) callOff(*p);
        for (auto* p : scene().findAll<EnemyAnomali>()) callOff(*p);
        avatar = scene().findWithTag("Player");
        ASSERT_NE(avatar, nullptr);
        stats = avatar->getComponent<StatsOffline>();
        weapon = avatar->getComponent<Attack_Offline>()->Bcollider.get();
        skillBox = avatar->getComponent<Skill_Offline>()->colliderSkill->targetCollider.get();
        // The avatar stands at its start facing +z; targets stand in front of it, facing it.
        avatar->transform().setPosition(kAt);
        avatar->transform().setRotation(Quat::identity());
        fighter = scene().findAll<EnemyStats>().front();
        anomaly = scene().findAll<EnemyAnomali>().front();
        step();
    }
    void TearDown() override {
        game.reset();
        Platform::resetForNewProcess();
    }

    Scene& scene() { return *game->scene(); }
    void step() {
        game->tick(1.0f / 60);
        input.endFrame();
    }
    void seconds(float s) {
        for (long i = std::lround(s * 60); i > 0; --i) step();
    }
    static void callOff(Pursuer& p) {
        p.StopChase();
        p.player.reset();
    }
    /// Puts an enemy `ahead` units in front of the avatar, facing it.
    void inFront(Component& enemy, float ahead = 1.3f) {
        auto* agent = enemy.getComponent<NavMeshAgent>();
        ASSERT_TRUE(agent->warp(kAt + Vec3{0, 0, ahead}));
        enemy.transform().setRotation(Quat::euler(0, 180));
        step();
    }
    /// One blow: the attacker's hit collider armed with `tag`, as an attack arms it, then left
    /// to its release.
    void blow(Collider& hit, const std::string& tag) {
        hit.gameObject().setTag(tag);
        hit.setEnabled(true);
        seconds(0.6f);
        hit.setEnabled(false);
        step();
    }
    int effectsOn(const GameObject& root) const {
        int n = 0;
        for (const auto& [key, count] : effects) n += key.first == &root ? count : 0;
        return n;
    }
    void press(std::string_view button) {
        input.controls().tap(button);
        step();
    }

    static constexpr Vec3 kAt{0, 0, -6};
    ContentRegistry content;
    MemoryProfileStore store;
    Input input;
    std::unique_ptr<Game> game;
    std::map<std::pair<const GameObject*, std::string>, int> effects;
    std::map<const GameObject*, int> sounds;
    GameObject* avatar = nullptr;
    StatsOffline* stats = nullptr;
    Collider* weapon = nullptr;
    Collider* skillBox = nullptr;
    EnemyStats* fighter = nullptr;
    EnemyAnomali* anomaly = nullptr;
};

struct Blow {
    const char* tag;
    float damage;
    const char* effect;
    bool skill;  // struck with the skill volume rather than the weapon
};
constexpr Blow kBlows[] = {{"hit", 3, "HitFx0", false},
                           {"hit2", 5, "HitFx0", false},
                           {"skill1", 6, "HitFx1", true},
                           {"skill2", 10, "HitFx2", true},
                           {"skill3", 10, "HitFx2", true}};

TEST_F(Village, EachBlowOnEveryReceiverCostsTheTableOnceAndPlaysOneEffect) {
    struct Receiver {
        const char* name;
        GameObject* root;
        float* health;
        std::function<Collider*(bool skill)> attacker;
    };
    EnemyAI* striker = fighter->getComponent<EnemyAI>();
    const Receiver receivers[] = {{"fighter", &fighter->gameObject(), &fighter->health,
                                   [&](bool skill) { return skill ? skillBox : weapon; }},
                                  {"anomaly", &anomaly->gameObject(), &anomaly->health,
                                   [&](bool skill) { return skill ? skillBox : weapon; }},
                                  {"avatar", avatar, &stats->health, [&](bool skill) {
                                       return skill ? striker->skillCollider.get()
                                                    : striker->hitCollider.get();
                                   }}};
    for (const Receiver& r : receivers) {
        SCOPED_TRACE(r.name);
        if (r.root == avatar)
            inFront(*striker);
        else
            inFront(*r.root->getComponent<Pursuer>());
        for (const Blow& b : kBlows) {
            SCOPED_TRACE(b.tag);
            *r.health = 100;
            effects.clear();
            blow(*r.attacker(b.skill), b.tag);
            EXPECT_EQ(*r.health, 100 - b.damage);
            EXPECT_EQ(effectsOn(*r.root), 1);
            EXPECT_EQ((effects[{r.root, b.effect}]), 1);
        }
        // Out of the way of the next receiver.
        if (r.root != avatar) r.root->getComponent<NavMeshAgent>()->warp(kAt + Vec3{0, 0, 12});
        step();
    }
}

TEST_F(Village, ThirtyFourMeleeBlowsKnockTheAvatarDownAndTheLastPlaysNoEffect) {
    EnemyAI& striker = *fighter->getComponent<EnemyAI>();
    inFront(striker);
    for (int i = 1; i <= 33; ++i) blow(*striker.hitCollider, "hit");
    EXPECT_EQ(stats->health, 1);
    EXPECT_FALSE(stats->isKnock);
    blow(*striker.hitCollider, "hit");
    EXPECT_EQ(stats->health, 0);
    EXPECT_TRUE(stats->isKnock);
    EXPECT_EQ(effectsOn(*avatar), 33);
}

TEST_F(Village, LowHealthEdges) {
    // A fighter at 4 survives a "hit" with 1; the next blow kills it and pays 30 once.
    inFront(*fighter->getComponent<EnemyAI>());
    fighter->health = 4;
    blow(*weapon, "hit");
    EXPECT_EQ(fighter->health, 1);
    EXPECT_FALSE(fighter->isDead);
    const auto fightersBefore = scene().findAll<EnemyStats>().size();
    const int32_t coins = store.getInt(keys::coin, 0);
    blow(*weapon, "hit");
    EXPECT_TRUE(fighter->isDead);
    EXPECT_EQ(store.getInt(keys::coin, 0), coins + 30);
    EXPECT_EQ(store.getInt(keys::killOffline, 0), 1);
    EXPECT_EQ(scene().findAll<EnemyStats>().size(), fightersBefore + 1) << "one replacement";
    fighter->getComponent<NavMeshAgent>()->warp(kAt + Vec3{0, 0, 12});

    // An anomaly at 11 survives "skill3" with 1; a "hit" then removes it and replaces it once.
    inFront(*anomaly);
    anomaly->health = 11;
    blow(*skillBox, "skill3");
    EXPECT_EQ(anomaly->health, 1);
    const auto anomaliesBefore = scene().findAll<EnemyAnomali>().size();
    Ref<GameObject> gone = anomaly->gameObject().ref();
    blow(*weapon, "hit");
    EXPECT_FALSE(gone);
    EXPECT_EQ(scene().findAll<EnemyAnomali>().size(), anomaliesBefore);
}

TEST_F(Village, TheStruckPropsAnswerOnlyAMeleeBlowOnce) {
    for (TungTung* prop : scene().findAll<TungTung>()) {
        SCOPED_TRACE(prop->gameObject().path());
        const Vec3 at = prop->transform().position();
        avatar->transform().setPosition({at.x, 0, at.z - 1.4f});
        step();
        sounds.clear();
        blow(*weapon, "hit");
        EXPECT_EQ(sounds[&prop->gameObject()], 1);
        for (const char* tag : {"hit2", "skill1", "skill2", "skill3"})
            blow(tag[0] == 'h' ? *weapon : *skillBox, tag);
        EXPECT_EQ(sounds[&prop->gameObject()], 1);
    }
}

TEST_F(Village, EveryComboStepAndASkillRightAfterAnotherLands) {
    inFront(*fighter->getComponent<EnemyAI>());
    // The combo's natural rhythm: presses 0.75 s apart, just past the 0.7 s cooldown.
    const float expected[] = {97, 94, 91};
    for (float health : expected) {
        press(kAttack);
        seconds(0.75f - 1.0f / 60);
        EXPECT_EQ(fighter->health, health);
    }
    seconds(3.5f);  // past the long cooldown and the combo reset
    // Skill 1 in the frame after the last one ended, then skill 3 right after that.
    fighter->health = 100;
    for (float health : {94.0f, 88.0f}) {
        press(kSkill1);
        seconds(0.7f);
        EXPECT_EQ(fighter->health, health);
    }
    press(kSkill3);
    seconds(1.5f);
    EXPECT_EQ(fighter->health, 78);
}

TEST_F(Village, EveryAnomalyStrikeOnceASecondLands) {
    inFront(*anomaly, 1.5f);
    anomaly->player = avatar->transformRef();
    float last = anomaly->lastAttackTime;
    int strikes = 0;
    for (int i = 0; i < 60 * 8; ++i) {
        step();
        if (anomaly->lastAttackTime != last) {
            last = anomaly->lastAttackTime;
            ++strikes;
        }
    }
    seconds(0.2f);  // the last strike's blow
    EXPECT_GE(strikes, 7);
    EXPECT_EQ(stats->health, 100 - 3 * strikes) << strikes << " strikes";
}

TEST_F(Village, AFighterCriesOncePerAttack) {
    EnemyAI& ai = *fighter->getComponent<EnemyAI>();
    inFront(ai, 1.5f);
    ai.player = avatar->transformRef();
    const GameObject* cries = fighter->gameObject().findChild("AttackSounds");
    ASSERT_NE(cries, nullptr);
    float last = ai.lastAttackTime;
    int attacks = 0;
    for (int i = 0; i < 60 * 20; ++i) {
        step();
        if (ai.lastAttackTime != last) {
            last = ai.lastAttackTime;
            ++attacks;
        }
    }
    int cried = 0;
    for (const auto& [object, count] : sounds)
        if (object->parent() == cries) cried += count;
    EXPECT_GE(attacks, 5);
    EXPECT_EQ(cried, attacks);
}

}  // namespace
}  // namespace laga
