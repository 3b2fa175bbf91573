// Enemy fighters and anomalies: damage by tag, death, rewards, replacement, random draws.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "content/Controllers.h"
#include "enemies/AnomaliSpawnw.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyAnomali.h"
#include "enemies/EnemySkin.h"
#include "enemies/EnemySpawn.h"
#include "enemies/EnemyStats.h"
#include "enemies/TungTung.h"
#include "foundation/ProfileKeys.h"
#include "foundation/StatsUIOffline.h"
#include "content/ClipLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "support/GameFixture.h"

namespace laga {
namespace {

/// A level with a wallet, both spawners and fighter/anomaly templates without a navigation
/// mesh (the pursuit has its own tests through the real mesh).
struct Level : test::GameFixture {
    // Non-zero amounts go into the store before the scene is built, because the HUD reads its
    // counters once when it is created. A zero writes nothing, so the default Level starts with
    // neither key present.
    explicit Level(uint64_t seed = 1, int32_t coins = 0, int32_t kills = 0) : GameFixture(seed) {
        if (coins) store.setInt(keys::coin, coins);
        if (kills) store.setInt(keys::killOffline, kills);
        // The lambda keeps a pointer to this Level and reads names and fxCount each time the
        // template is instantiated. A test can therefore change them after the constructor, as
        // long as it does so before calling fighter().
        content.addTemplate("Fighter", [this](Scene& s) -> GameObject& {
            GameObject& root = s.createObject("Fighter");
            root.setTag("Enemy");
            root.addComponent<Animator>(content::fighterController());
            auto& ai = root.addComponent<EnemyAI>();
            auto& stats = root.addComponent<EnemyStats>();
            stats.enemyNames = names;
            for (int i = 0; i < fxCount; ++i)
                stats.hitFx.push_back(s.createObject("Fx", &root)
                                          .addComponent<ParticleEffect>()
                                          .refAs<ParticleEffect>());
            stats.knockIcon = s.createObject("Knock", &root).ref();
            stats.HealthBarUI = s.createObject("Bar", &root).ref();
            ai.hitCollider =
                s.createObject("Weapon", &root).addComponent<BoxCollider>().refAs<BoxCollider>();
            return root;
        });
        // The inner lambda copies kind because it runs long after the loop has ended; a captured
        // reference would dangle. The letter also ends up in the object's name, which lets a test
        // tell the three templates apart.
        for (const char* kind : {"A", "B", "C"})
            content.addTemplate(kind, [kind](Scene& s) -> GameObject& {
                GameObject& root = s.createObject(std::string("Anomaly") + kind);
                auto& a = root.addComponent<EnemyAnomali>();
                for (int i = 0; i < 3; ++i)
                    a.hitFx.push_back(s.createObject("Fx", &root)
                                          .addComponent<ParticleEffect>()
                                          .refAs<ParticleEffect>());
                a.deathFX = TemplateRef{"Burst"};
                a.spawnFxDeath = s.createObject("Marker", &root).transformRef();
                return root;
            });
        // The effect is a bare top-level object, so count("Burst") can tell how many deaths left
        // one behind.
        content.addTemplate("Burst",
                            [](Scene& s) -> GameObject& { return s.createObject("Burst"); });
        scene->build([&] {
            GameObject& hudObj = scene->createObject("HUD");
            hud = &hudObj.addComponent<StatsUIOffline>();
            hud->CoinTXT = scene->createObject("Coin", &hudObj).addComponent<Text>().refAs<Text>();
            hud->killTotalTxt =
                scene->createObject("Kills", &hudObj).addComponent<Text>().refAs<Text>();
            fighters = &scene->createObject("EnemySpawn").addComponent<EnemySpawn>();
            fighters->enemyTemplate = TemplateRef{"Fighter"};
            anomalies = &scene->createObject("AnomaliSpawnw").addComponent<AnomaliSpawnw>();
            anomalies->enemyTemplate = {TemplateRef{"A"}, TemplateRef{"B"}, TemplateRef{"C"}};
            for (int i = 0; i < 4; ++i) {
                GameObject& p = scene->createObject("Spawn" + std::to_string(i));
                p.transform().setPosition({10.0f * i, 0, 5});
                // The points are turned by 90 degrees on purpose: a replacement that copied the
                // rotation of its point would differ from one that keeps the identity rotation.
                p.transform().setRotation(Quat::euler(0, 90));
                fighters->SpawnPostions.push_back(p.transformRef());
                anomalies->SpawnPostions.push_back(p.transformRef());
            }
        });
        step();
    }
    // The step after instantiating gives the components a frame to start, so creation-time values
    // are settled before a test overwrites health. The reference is good only while the fighter's
    // object exists; take a Ref before letting time run past its removal.
    EnemyStats& fighter() {
        GameObject* o = scene->instantiate("Fighter", {0, 0, 0});
        step();
        return *o->getComponent<EnemyStats>();
    }
    EnemyAnomali& anomaly() {
        GameObject* o = scene->instantiate("A", {0, 0, 0});
        step();
        return *o->getComponent<EnemyAnomali>();
    }
    // Calls the handler directly, without physics, so the blow has landed by the time this returns
    // and no frame passes. The collider's object lives just for the call; tests that need the real
    // contact path use the physics world instead.
    template <class T>
    void blow(T& target, const std::string& tag) {
        GameObject& o = scene->createObject("Blow");
        o.setTag(tag);
        auto& c = o.addComponent<BoxCollider>(BoxCollider::Settings{.isTrigger = true});
        target.onTriggerEnter(c);
        scene->destroy(o);
    }
    // Counts top-level objects whose name starts with the prefix and that aren't already marked
    // for removal. "Anomaly" thus covers AnomalyA, AnomalyB and AnomalyC, but not the spawner,
    // whose name starts with "Anomali".
    int count(std::string_view prefix) const {
        int n = 0;
        for (auto* o : scene->objects())
            if (!o->parent() && o->name().rfind(prefix, 0) == 0 && !o->removing()) ++n;
        return n;
    }
    // With a single base name of four letters, the number in a fighter's name always starts at
    // index 4.
    std::vector<std::string> names{"Budi"};
    int fxCount = 3;
    // These three pointers are set in the constructor and belong to the scene, so they mustn't be
    // used once it is gone.
    StatsUIOffline* hud;
    EnemySpawn* fighters;
    AnomaliSpawnw* anomalies;
};

// One row of the damage table: the tag of the striking collider and what a fighter at full health,
// 100, looks like afterwards.
struct TagCase {
    const char* tag;
    float health;  // after one blow from full
    int effect;    // effect index played, -1 none
};

class FighterDamage : public ::testing::TestWithParam<TagCase> {};

// All three effects are checked, not just the expected one, so a blow that plays an extra effect
// fails too. An effect of -1 matches no index and therefore demands zero plays everywhere.
TEST_P(FighterDamage, ByTagFromTheTable) {
    const TagCase c = GetParam();
    Level f;
    EnemyStats& e = f.fighter();
    f.blow(e, c.tag);
    EXPECT_EQ(e.health, c.health);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(e.hitFx[i]->playCount(), i == c.effect ? 1 : 0) << i;
}

// Damage is 100 minus the second number: 3 for hit, 5 for hit2, 6 for skill1 and 10 for skill2 and
// skill3. Tags outside the table, such as the fighters' own "Enemy", cost nothing and show
// nothing.
INSTANTIATE_TEST_SUITE_P(Tags, FighterDamage,
                         ::testing::Values(TagCase{"hit", 97, 0}, TagCase{"hit2", 95, 0},
                                           TagCase{"skill1", 94, 1}, TagCase{"skill2", 90, 2},
                                           TagCase{"skill3", 90, 2}, TagCase{"Player", 100, -1},
                                           TagCase{"Enemy", 100, -1}));

TEST(EnemyFighter, AKillingBlowPaysOnceReplacesAtOnceAndRemovesTenSecondsLater) {
    Level f;
    EnemyStats& e = f.fighter();
    // A hit takes 3, so this is the boundary where health lands on exactly 0, which must already
    // count as death.
    e.health = 3;
    f.blow(e, "hit");
    EXPECT_TRUE(e.isDead);
    EXPECT_EQ(e.health, 0);
    EXPECT_EQ(e.hitFx[0]->playCount(), 0) << "a killing blow shows no effect";
    EXPECT_FALSE(e.gameObject().getComponent<EnemyAI>()->enabled());
    // The dead fighter keeps its tag and stays in the scene for now, so the two are the body and
    // its replacement.
    EXPECT_EQ(f.scene->findAllWithTag("Enemy").size(), 2u) << "the replacement exists at once";
    EXPECT_EQ(f.hud->coin, 30);
    EXPECT_EQ(f.hud->kill, 1);
    EXPECT_EQ(f.store.getInt(keys::coin), 30);
    EXPECT_EQ(f.store.getInt(keys::killOffline), 1);
    f.blow(e, "skill3");  // contacts after death change nothing
    EXPECT_EQ(f.hud->coin, 30);
    EXPECT_EQ(f.scene->findAllWithTag("Enemy").size(), 2u);
    f.step();
    EXPECT_TRUE(e.knockIcon->activeSelf());
    EXPECT_FALSE(e.HealthBarUI->activeSelf());
    // The Ref turns false once the object is gone, whereas e would dangle. The two waits bracket
    // the tenth second: the body is still there after about 9.9 seconds and gone after about 10.1.
    Ref<GameObject> body = e.gameObject().ref();
    f.seconds(9.9f);
    EXPECT_TRUE(body);
    f.seconds(0.2f);
    EXPECT_FALSE(body);
}

// Starts from a filled wallet to show that rewards add to the stored balance: 1000 + 3 × 30 = 1090
// coins and 4 + 3 = 7 kills. Each blow takes 5 from a health of 1, so overkill pays the same as an
// exact kill.
TEST(EnemyFighter, ThreeDefeatsAddNinetyCoinsAndThreeKills) {
    Level f(1, 1000, 4);
    for (int i = 0; i < 3; ++i) {
        EnemyStats& e = f.fighter();
        e.health = 1;
        f.blow(e, "hit2");
    }
    EXPECT_EQ(f.hud->CoinTXT->text, "1090");
    EXPECT_EQ(f.hud->killTotalTxt->text, "7");
    EXPECT_EQ(f.store.getInt(keys::coin), 1090);
    EXPECT_EQ(f.store.getInt(keys::killOffline), 7);
}

TEST(EnemyFighter, SurvivesWithOneAndAShortEffectListStillTakesDamage) {
    Level f;
    // Must be set before fighter(), since the template reads it while building. The list then
    // holds indices 0 and 1, and skill2, which wants index 2, has to skip the effect yet still
    // take 10 from 50.
    f.fxCount = 2;
    EnemyStats& e = f.fighter();
    e.health = 4;
    f.blow(e, "hit");
    EXPECT_EQ(e.health, 1);
    EXPECT_FALSE(e.isDead);
    e.health = 50;
    f.blow(e, "skill2");
    EXPECT_EQ(e.health, 40);
}

TEST(EnemyFighter, NameIsABaseNameAndANumberUpTo8999) {
    Level f;
    for (int i = 0; i < 20; ++i) {
        EnemyStats& e = f.fighter();
        ASSERT_EQ(e.enemyName.rfind("Budi", 0), 0u);
        // Skips the four letters of "Budi". If no digits followed, std::stoi would throw and fail
        // the test.
        const std::string digits = e.enemyName.substr(4);
        const int n = std::stoi(digits);
        EXPECT_LE(n, 8999);
        // Converting back and comparing rejects leading zeros, signs and trailing text: "007"
        // would come back as "7".
        EXPECT_EQ(std::to_string(n), digits);
        EXPECT_EQ(e.gameObject().name(), e.enemyName);
    }
}

// No fighter is created beforehand, so the only object tagged "Enemy" is the replacement. Which
// point it gets is random, hence the check on z, which is 5 for all four points, and not on x.
TEST(EnemyFighter, ReplacementStandsAtASpawnPointWithIdentityRotation) {
    Level f;
    f.fighters->SpawnEnemyNew();
    GameObject* copy = f.scene->findWithTag("Enemy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().position().z, 5);
    EXPECT_EQ(copy->transform().rotation(), Quat::identity());
}

// Runs both spawners through the same cases, because anomalies must avoid points held by fighters
// as well. When every point is held the rule gives way and any point will do, so a replacement
// always appears.
TEST(Spawners, ReplacementsLandOnlyOnPointsNoStandingEnemyTakes) {
    // Spawn points stand at x = 0, 10, 20, 30; fighters stand on some of them.
    struct Case {
        const char* name;
        std::vector<int> held;  // points a fighter stands on
        int deadAt;             // the point whose fighter is dead, -1 none
        std::set<float> lands;  // where replacements may appear
    };
    const Case cases[] = {
        {"three points held", {0, 1, 2}, -1, {30}},
        {"a fallen fighter holds nothing", {0, 1, 2}, 1, {10, 30}},
        {"every point held: any point", {0, 1, 2, 3}, -1, {0, 10, 20, 30}},
    };
    for (const Case& c : cases) {
        for (bool anomalySpawner : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (anomalySpawner ? ", anomalies" : ", fighters"));
            Level f(3);
            for (int p : c.held) {
                // The fighter stands slightly off its point, by 0.5 in x and 0.3 in z, about 0.58
                // in all. A point must count as taken by a nearby enemy, not just by one at
                // exactly the same position.
                GameObject* o = f.scene->instantiate("Fighter", {10.0f * p + 0.5f, 0, 5.3f});
                f.step();
                // Sets the flag directly instead of dealing damage, since a real death would spawn
                // a replacement that could hold a point of its own and upset the case.
                if (p == c.deadAt) o->getComponent<EnemyStats>()->isDead = true;
            }
            // Taken after the fighters are placed, so whatever top-level object is missing from
            // this set came from the spawner under test.
            std::set<GameObject*> before(f.scene->objects().begin(), f.scene->objects().end());
            std::set<float> seen;
            // Forty draws make it very unlikely that an allowed point is missed: with four points
            // open, a given one stays unused with a chance of about 0.75 to the 40th, or 1 in
            // 100,000. The fixed seed makes the result repeatable.
            for (int i = 0; i < 40; ++i) {
                if (anomalySpawner)
                    f.anomalies->SpawnEnemyNew();
                else
                    f.fighters->SpawnEnemyNew();
                for (GameObject* o : f.scene->objects())
                    if (!o->parent() && !before.contains(o) && !o->removing()) {
                        seen.insert(o->transform().position().x);
                        // Each replacement is removed before the next draw; left standing, it
                        // would hold its point and change which ones are free.
                        f.scene->destroy(*o);
                    }
                f.step();
            }
            // Comparing whole sets checks both directions: no replacement on a forbidden point,
            // and every allowed point used at least once.
            EXPECT_EQ(seen, c.lands);
        }
    }
}

// Creates 200 fighters and collects the whole-number part of their random values. If each of the
// 20 detection values is equally likely, either end is missed with a chance of about 0.95 to the
// 200th, roughly 1 in 28,000.
TEST(EnemyFighter, CreationDrawsStayInTheirRanges) {
    Level f;
    std::map<int, int> detection, cooldown;
    for (int i = 0; i < 200; ++i) {
        GameObject* o = f.scene->instantiate("Fighter", {});
        f.step();
        auto* ai = o->getComponent<EnemyAI>();
        ++detection[static_cast<int>(ai->detectionRange)];
        ++cooldown[static_cast<int>(ai->attackCooldown)];
        f.scene->destroy(*o);
    }
    EXPECT_EQ(detection.begin()->first, 10);
    EXPECT_EQ(detection.rbegin()->first, 29);
    // Three distinct values with 2 as the lowest; the keys are truncated, so a fraction would not
    // show up here.
    EXPECT_EQ(cooldown.size(), 3u);
    EXPECT_EQ(cooldown.begin()->first, 2);
}

TEST(EnemySkin, ShowsOnlyTheChosenDecorationAndWeapon) {
    test::GameFixture f(3);
    EnemySkin* skin = nullptr;
    f.scene->build([&] {
        GameObject& root = f.scene->createObject("Fighter");
        skin = &root.addComponent<EnemySkin>();
        for (int i = 0; i < 4; ++i) {
            // The materials are named s0 to s3 so that the one on the renderer can be matched
            // against the index the skin reports.
            skin->sarungMaterials.push_back(
                std::make_shared<const Material>(Material{.name = "s" + std::to_string(i)}));
            skin->hiasanKepalaS.push_back(f.scene->createObject("Hat", &root).ref());
            skin->senjataS.push_back(f.scene->createObject("Weapon", &root).ref());
        }
        skin->bajuMaterials.push_back(std::make_shared<const Material>(Material{.name = "b"}));
        skin->sarung = f.scene->createObject("Sarung", &root)
                           .addComponent<MeshRenderer>()
                           .refAs<MeshRenderer>();
    });
    f.step();
    int shownHats = 0, shownWeapons = 0;
    for (int i = 0; i < 4; ++i) {
        // activeSelf() adds 0 or 1, so a total of 1 means exactly one decoration is visible.
        // Checking the chosen index alone would not notice a second one left on.
        shownHats += skin->hiasanKepalaS[i]->activeSelf();
        shownWeapons += skin->senjataS[i]->activeSelf();
    }
    EXPECT_EQ(shownHats, 1);
    EXPECT_EQ(shownWeapons, 1);
    EXPECT_TRUE(skin->hiasanKepalaS[skin->hiasanKepala]->activeSelf());
    EXPECT_EQ(skin->sarung->material()->name, "s" + std::to_string(skin->sarungIndex));
    // With a single material in the list, 0 is the only valid index.
    EXPECT_EQ(skin->bajuIndex, 0);
}

TEST(Anomaly, AKillingBlowLeavesTheEffectReplacesAndRemovesWithoutReward) {
    Level f;
    EnemyAnomali& a = f.anomaly();
    EXPECT_EQ(a.attackCooldown, 1);
    // skill2 takes 10, so the first blow brings health to exactly 0 and the second meets an
    // anomaly that is already dead.
    a.health = 10;
    f.blow(a, "skill2");
    f.blow(a, "skill2");  // a second blow in the same frame is ignored
    // Two blows give two plays, while the single Burst and the single replacement below show that
    // the death itself was handled once.
    EXPECT_EQ(a.hitFx[2]->playCount(), 2) << "the killing blow still shows its effect";
    EXPECT_EQ(f.count("Burst"), 1);
    Ref<GameObject> body = a.gameObject().ref();
    EXPECT_TRUE(body->removing()) << "gone at the end of the frame";
    // The body is still in the scene until the frame ends, but count() leaves out objects marked
    // for removal, so the one found is the replacement.
    EXPECT_EQ(f.count("Anomaly"), 1) << "the replacement";
    f.step();
    EXPECT_FALSE(body);
    EXPECT_EQ(f.count("Anomaly"), 1);
    EXPECT_EQ(f.hud->coin, 0);
    EXPECT_EQ(f.hud->kill, 0);
}

// One point above the damage of skill3 is enough to live: 11 - 10 = 1. The tag hitX then shows
// that tags are compared whole, since a match on the prefix "hit" would kill.
TEST(Anomaly, ElevenHealthSurvivesSkillThree) {
    Level f;
    EnemyAnomali& a = f.anomaly();
    a.health = 11;
    f.blow(a, "skill3");
    EXPECT_EQ(a.health, 1);
    f.blow(a, "hitX");
    EXPECT_EQ(a.health, 1);
}

TEST(Anomaly, EachTemplateIsChosenAboutEquallyOften) {
    Level f(11);
    std::map<std::string, int> seen;
    for (int i = 0; i < 600; ++i) {
        f.anomalies->SpawnEnemyNew();
        // The anomaly templates set no tag, so their objects turn up under "Untagged" together
        // with others, and the name prefix picks them out.
        for (auto* o : f.scene->findAllWithTag("Untagged"))
            if (o->name().rfind("Anomaly", 0) == 0 && !o->removing()) {
                ++seen[o->name()];
                f.scene->destroy(*o);
            }
        f.step();
    }
    ASSERT_EQ(seen.size(), 3u);
    // With equal chances the spread of each count is about 11.5, the root of 600 × 1/3 × 2/3, so
    // 45 allows almost four times that. A template favoured by much more than that fails.
    for (auto& [name, n] : seen) EXPECT_NEAR(n, 200, 45) << name;
}

TEST(TungTung, AnswersOnlyTheMeleeTag) {
    test::GameFixture f;
    auto& prop = f.scene->createObject("Kentongan");
    auto& source = prop.addComponent<AudioSource>();
    source.clip = clips::kentongan();
    auto& tung = prop.addComponent<TungTung>();
    tung.audioSource = source.refAs<AudioSource>();
    // The list holds hit2 as well as hit: a comparison by prefix would sound twice and break the
    // expected single event.
    for (const char* tag : {"hit2", "skill1", "skill2", "skill3", "hit"}) {
        auto& o = f.scene->createObject("Blow");
        o.setTag(tag);
        tung.onTriggerEnter(o.addComponent<BoxCollider>());
    }
    EXPECT_EQ(f.events("sound").size(), 1u);
}

}  // namespace
}  // namespace laga
