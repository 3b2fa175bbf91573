// Health, knock-down, revive, healing and naming of the single-player avatar.
#include <gtest/gtest.h>

#include "actions/Attack_Offline.h"
#include "avatar/Animation_Controller_Offline.h"
#include "avatar/GameOver.h"
#include "avatar/HealingButton.h"
#include "avatar/StatsOffline.h"
#include "content/Controllers.h"
#include "foundation/ProfileKeys.h"
#include "foundation/StatsUIOffline.h"
#include "foundation/InputNames.h"
#include "platform/physics/BoxCollider.h"
#include "support/GameFixture.h"

namespace laga {
namespace {

// Wires a single-player avatar to its displays, effects, attack and game-over panel, then strikes,
// heals and waits, checking health together with everything that must follow it. Blows are handed
// straight to the trigger handler by a short-lived tagged collider, so no figures have to be
// placed or moved. A test usually sets the health it needs after construction, acts through
// blow(), tap() or Healing(), and lets time run with seconds(). The naming tests need none of this
// wiring and use the plain game fixture with its profile store.
struct AvatarHealth : test::GameFixture {
    // A smaller fxCount builds an avatar whose effect list is too short for some blows.
    explicit AvatarHealth(int fxCount = 3) {
        scene->build([&] {
            GameObject& hudObj = scene->createObject("HUD");
            // Neither the HUD nor the game-over object is handed to the avatar here, so tests that
            // read them also show that the avatar's code reaches them unaided.
            hud = &hudObj.addComponent<StatsUIOffline>();
            hud->healthBarUI =
                scene->createObject("Bar", &hudObj).addComponent<Image>().refAs<Image>();
            over = &scene->createObject("GameOver").addComponent<GameOver>();
            panelObj = &scene->createObject("Panel");
            // Hidden at first, so that a visible panel can only come from the knock-down.
            panelObj->setActive(false);
            over->gameOverUI = panelObj->ref();

            player = &scene->createObject("Player");
            animator = &player->addComponent<Animator>(content::avatarController());
            locomotion = &player->addComponent<Animation_Controller_Offline>();
            stats = &player->addComponent<StatsOffline>();
            attack = &player->addComponent<Attack_Offline>();
            player->addComponent<HealingButton>();
            stats->attack = attack->refAs<Attack_Offline>();
            for (int i = 0; i < fxCount; ++i)
                stats->hitFx.push_back(scene->createObject("Fx" + std::to_string(i), player)
                                           .addComponent<ParticleEffect>()
                                           .refAs<ParticleEffect>());
            GameObject& healthUi = scene->createObject("HealthUI", player);
            GameObject& barObj = scene->createObject("OwnBar", &healthUi);
            stats->healthBar = barObj.addComponent<Image>().refAs<Image>();
            stats->HealthUI = healthUi.ref();
            stats->nameText =
                scene->createObject("Name", &healthUi).addComponent<Text>().refAs<Text>();
            stats->knockIcon = scene->createObject("Knock", player).ref();
            stats->HealthBarUI = scene->createObject("BarGroup", player).ref();
            stats->healingFx = scene->createObject("Healing", player).ref();
            stats->healingFx->setActive(false);
            locomotion->runSound =
                scene->createObject("Run", player).addComponent<AudioSource>().refAs<AudioSource>();
        });
        // Gives the components their first frame before a test sets health or flags.
        step();
    }
    /// A blow by a collider with `tag`, as the physics delivers it.
    void blow(const std::string& tag) {
        GameObject& o = scene->createObject("Blow");
        o.setTag(tag);
        auto& c = o.addComponent<BoxCollider>(BoxCollider::Settings{.isTrigger = true});
        // One direct call is exactly one entry, wherever the object stands, so the damage of a
        // blow is counted once.
        stats->onTriggerEnter(c);
        scene->destroy(o);
        step();
    }
    // Sums over all effects, so a test can count blows without knowing which effect a tag plays.
    int effectsPlayed() const {
        int n = 0;
        for (auto& fx : stats->hitFx) n += fx->playCount();
        return n;
    }
    StatsUIOffline* hud;
    GameOver* over;
    GameObject* panelObj;
    GameObject* player;
    Animator* animator;
    Animation_Controller_Offline* locomotion;
    StatsOffline* stats;
    Attack_Offline* attack;
};

struct KnockCase {
    const char* tag;
    // Blows needed to bring 100 health to 0, the last one included.
    int blows;
};

class BlowsToKnockDown : public ::testing::TestWithParam<KnockCase> {};

// With "hit" at 3 damage, 33 blows leave 100 - 99 = 1 and the 34th knocks down. Health then reads
// 0 rather than -2, and the effect count stays at 33.
TEST_P(BlowsToKnockDown, TheLastBlowKnocksDownAndPlaysNoEffect) {
    const KnockCase c = GetParam();
    AvatarHealth f;
    for (int i = 0; i < c.blows - 1; ++i) f.blow(c.tag);
    EXPECT_FALSE(f.stats->isKnock);
    EXPECT_GT(f.stats->health, 0);
    EXPECT_EQ(f.effectsPlayed(), c.blows - 1);
    f.blow(c.tag);
    EXPECT_TRUE(f.stats->isKnock);
    EXPECT_EQ(f.stats->health, 0);
    EXPECT_EQ(f.effectsPlayed(), c.blows - 1);
}

// Each count is 100 divided by the tag's damage, rounded up: 6 for "skill1" gives 17, since 16
// blows still leave 4.
INSTANTIATE_TEST_SUITE_P(Tags, BlowsToKnockDown,
                         ::testing::Values(KnockCase{"hit", 34}, KnockCase{"hit2", 20},
                                           KnockCase{"skill1", 17}, KnockCase{"skill2", 10},
                                           KnockCase{"skill3", 10}));

TEST(AvatarHealth, KnockDownShowsThePanelRefusesAttacksAndRevivesAfterThirtySeconds) {
    AvatarHealth f;
    // Exactly the damage of one "hit", so a single blow lands on 0.
    f.stats->health = 3;
    f.blow("hit");
    EXPECT_TRUE(f.panelObj->activeSelf());
    EXPECT_TRUE(f.attack->isKnock);
    EXPECT_TRUE(f.locomotion->isKnock);
    EXPECT_TRUE(f.animator->getBool("knock"));
    EXPECT_TRUE(f.stats->knockIcon->activeSelf());
    EXPECT_FALSE(f.stats->HealthBarUI->activeSelf());
    EXPECT_EQ(f.input.cursorLock(), CursorLock::None);
    EXPECT_TRUE(f.input.cursorVisible());
    f.blow("skill3");  // blows while down change nothing
    EXPECT_EQ(f.stats->health, 0);
    // Stops a tenth of a second short of thirty, leaving room for the frames already spent inside
    // blow(); the next 0.2 s crosses the limit.
    f.seconds(29.9f);
    EXPECT_TRUE(f.stats->isKnock);
    f.seconds(0.2f);
    EXPECT_FALSE(f.stats->isKnock);
    EXPECT_EQ(f.stats->health, 100);
    EXPECT_FALSE(f.panelObj->activeSelf());
    EXPECT_FALSE(f.attack->isKnock);
    EXPECT_FALSE(f.animator->getBool("knock"));
    EXPECT_FLOAT_EQ(f.hud->healthBarUI->fillAmount(), 1);
    EXPECT_EQ(f.input.cursorLock(), CursorLock::Locked);
}

TEST(AvatarHealth, HealingCapsAtAHundredAndDoesNotEndAKnockDown) {
    AvatarHealth f;
    // One heal is worth 30, so 80 would become 110 without the cap.
    f.stats->health = 80;
    f.stats->Healing();
    EXPECT_EQ(f.stats->health, 100);
    f.stats->Healing();
    EXPECT_EQ(f.stats->health, 100);
    EXPECT_TRUE(f.stats->healingFx->activeSelf());
    f.seconds(8.05f);
    EXPECT_FALSE(f.stats->healingFx->activeSelf()) << "hidden 8 s after the first heal";
    // The blow takes health to 0 and knocks the avatar down. The heal then raises health to 30,
    // yet the state holds: standing up depends on the revive, not on health being above 0.
    f.stats->health = 1;
    f.blow("hit");
    f.stats->Healing();
    EXPECT_EQ(f.stats->health, 30);
    EXPECT_TRUE(f.stats->isKnock);
}

TEST(AvatarHealth, TheHealingButtonHealsOnceInItsCooldown) {
    AvatarHealth f;
    f.stats->health = 10;
    // The second tap falls inside the cooldown and is ignored, so 10 becomes 40 and not 70. After
    // ten more seconds the button works again and adds the next 30.
    f.tap(kHealing);
    f.tap(kHealing);
    EXPECT_EQ(f.stats->health, 40);
    f.seconds(10);
    f.tap(kHealing);
    EXPECT_EQ(f.stats->health, 70);
}

TEST(AvatarHealth, ShortEffectListSkipsTheEffectButNotTheDamage) {
    // Two effects fill indexes 0 and 1, while "skill2" wants the third. The missing entry must be
    // skipped without reading past the list, and the 10 damage still counts.
    AvatarHealth f(2);
    f.blow("skill2");
    EXPECT_EQ(f.stats->health, 90);
    EXPECT_EQ(f.effectsPlayed(), 0);
    f.blow("Enemy");  // not a hit tag
    EXPECT_EQ(f.stats->health, 90);
}

TEST(AvatarHealth, DisplaysFollowHealthAndHideTheOwnBarAndName) {
    AvatarHealth f;
    f.blow("skill2");
    // 90 of 100 health is a fill of 0.9. The HUD carries the display, while the bar and name
    // attached to the avatar are hidden.
    EXPECT_FLOAT_EQ(f.hud->healthBarUI->fillAmount(), 0.9f);
    EXPECT_FALSE(f.stats->nameText->gameObject().activeSelf());
    EXPECT_FALSE(f.stats->healthBar->gameObject().activeSelf());
}

TEST(AvatarName, FromTheProfileWithDefaults) {
    {
        test::GameFixture g;
        // The name is taken from the store by the end of the first frame, so the store has to be
        // filled before step().
        g.store.setString(keys::username, "Budi");
        auto& s = g.scene->createObject("P").addComponent<StatsOffline>();
        g.step();
        EXPECT_EQ(s.gameObject().name(), "Player [Budi]");
    }
    {
        test::GameFixture g;
        auto& s = g.scene->createObject("P").addComponent<StatsOffline>();
        g.step();
        EXPECT_EQ(s.gameObject().name(), "Player [Guest]");
    }
    {
        test::GameFixture g;
        g.store.setString(keys::username, "");
        auto& s = g.scene->createObject("P").addComponent<StatsOffline>();
        g.step();
        const std::string n = s.playerName;
        // rfind with position 0 tests only the start of the string, making this a prefix check;
        // substr(6) then skips the six letters of "Player".
        ASSERT_EQ(n.rfind("Player", 0), 0u);
        const int number = std::stoi(n.substr(6));
        EXPECT_GE(number, 0);
        EXPECT_LE(number, 999);
        // Turning the number back into text catches padding and trailing characters alike: "007"
        // parses as 7, and "7" differs from "007".
        EXPECT_EQ(std::to_string(number), n.substr(6)) << "no leading zeros";
    }
}

}  // namespace
}  // namespace laga
