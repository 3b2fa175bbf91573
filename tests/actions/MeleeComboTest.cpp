// The three-step melee combo and the timed release of hit colliders.
#include <gtest/gtest.h>

#include "actions/Attack_Offline.h"
#include "actions/ColliderAnimation.h"
#include "content/Controllers.h"
#include "foundation/InputNames.h"
#include "platform/physics/BoxCollider.h"
#include "support/GameFixture.h"

namespace laga {
namespace {

// A player with the attack component and a child weapon whose trigger box starts switched off, so
// finding it on means an attack did it. The pointers are borrowed from the scene.
struct ComboFixture : test::GameFixture {
    ComboFixture() {
        scene->build([&] {
            GameObject& root = scene->createObject("Player");
            animator = &root.addComponent<Animator>(content::avatarController());
            attack = &root.addComponent<Attack_Offline>();
            GameObject& weapon = scene->createObject("Weapon", &root);
            weapon.setTag("hit");
            collider = &weapon.addComponent<BoxCollider>(BoxCollider::Settings{.isTrigger = true});
            collider->setEnabled(false);
            attack->Bcollider = collider->refAs<BoxCollider>();
        });
        seconds(2);  // past the reset time, as in a level that has run a while
    }
    /// Waits until `at` seconds after `from`, then presses attack.
    void pressAt(double from, double after) {
        while (clock.time + 1.0 / 60 < from + after - 1e-6) step();
        // The loop stops a frame early because tap itself runs the frame that carries the press.
        // The 1e-6 absorbs rounding in the summed frame times.
        tap(kAttack);
    }
    std::vector<std::string> attacks() const {
        std::vector<std::string> out;
        for (auto& s : events("anim"))
            if (s.rfind("Attack", 0) == 0) out.push_back(s);
        return out;
    }
    Animator* animator = nullptr;
    Attack_Offline* attack = nullptr;
    BoxCollider* collider = nullptr;
};

TEST(MeleeCombo, ThreeStepsThenAWrapWithTheLongCooldown) {
    ComboFixture f;
    double t = f.clock.time;
    f.tap(kAttack);
    EXPECT_TRUE(f.collider->enabled());
    for (int i = 0; i < 3; ++i) {
        // Targets are 0.8, 1.6 and 2.4 s after the start, so frame rounding does not add up. Each
        // gap outlasts the short cooldown but stays under the 1.5 s reset.
        t += 0.8;
        f.pressAt(t, 0);
    }
    EXPECT_EQ(f.attacks(), (std::vector<std::string>{"Attack1", "Attack2", "Attack3"}))
        << "the fourth press plays nothing";
    EXPECT_EQ(f.attack->comboStep, 1);
    EXPECT_FALSE(f.attack->canAttack);
    const double wrap = f.clock.time;
    f.seconds(2.9f);
    f.tap(kAttack);
    EXPECT_EQ(f.attacks().size(), 3u) << "blocked for 3 s";
    f.pressAt(wrap, 3.05);
    EXPECT_EQ(f.attacks().back(), "Attack1") << "the reset fell back to 0 meanwhile";
    // Six presses in all: four for the combo, one blocked at 2.9 s and one accepted at 3.05 s; the
    // blocked one is missing from the count.
    EXPECT_EQ(f.recorder->count("attack"), 5) << "a press during a cooldown is not logged";
}

TEST(MeleeCombo, PressDuringTheShortCooldownLeavesNoTrace) {
    ComboFixture f;
    f.tap(kAttack);
    const float stamp = f.attack->lastAttackTime;
    f.seconds(0.5f);
    f.tap(kAttack);
    // A refused press must not renew the stamp, because the reset time counts from it.
    EXPECT_EQ(f.attack->lastAttackTime, stamp);
    EXPECT_EQ(f.attacks().size(), 1u);
}

TEST(MeleeCombo, InputBeforeResetInTheSameFrame) {
    // A press in the first frame past the reset time continues the combo; one frame later
    // the step is back at 0.
    for (bool late : {false, true}) {
        ComboFixture f;
        f.tap(kAttack);
        const float stamp = f.attack->lastAttackTime;
        while (f.clock.time + 1.0 / 60 <= stamp + 1.5 + 1e-6) f.step();
        // The next frame is the first past the limit, and tap would put the press in it. The extra
        // step runs it without input, so the reset comes first.
        if (late) f.step();
        f.tap(kAttack);
        EXPECT_EQ(f.attacks().back(), late ? "Attack1" : "Attack2")
            << (late ? "late" : "first frame");
    }
}

TEST(MeleeCombo, ShortLongCooldownContinuesAfterTheWrap) {
    ComboFixture f;
    // Shorter than the 1.5 s reset, so the step left at 1 by the wrap is still there when the
    // cooldown ends, and the next press plays Attack2.
    f.attack->maxComboCooldown = 1;
    double t = f.clock.time;
    f.tap(kAttack);
    for (int i = 0; i < 3; ++i) f.pressAt(t += 0.8, 0);
    f.pressAt(t, 1.05);
    EXPECT_EQ(f.attacks().back(), "Attack2");
}

TEST(MeleeCombo, KnockedDownPressesChangeNothingButAreLogged) {
    ComboFixture f;
    f.attack->isKnock = true;
    f.tap(kAttack);
    EXPECT_EQ(f.attack->comboStep, 0);
    EXPECT_TRUE(f.attack->canAttack);
    EXPECT_TRUE(f.attacks().empty());
    // Unlike a press during a cooldown, a knocked-down press is logged, so the two refusals must
    // stay distinct.
    EXPECT_EQ(f.recorder->count("attack"), 1);
}

TEST(MeleeCombo, ColliderStaysOnUntilTheResetWithoutARelease) {
    ComboFixture f;
    f.tap(kAttack);
    // This fixture has no release component, which leaves the 1.5 s reset to switch the box off:
    // still on at 1.4 s, off by 1.6 s.
    f.seconds(1.4f);
    EXPECT_TRUE(f.collider->enabled());
    f.seconds(0.2f);
    EXPECT_FALSE(f.collider->enabled());
}

TEST(ColliderAnimation, ReleasesHalfASecondLaterAndLeavesALaterSwitchingOnItsFullTime) {
    struct Case {
        const char* name;
        bool switchedOffBySomeoneElse;  // off before its release, found off in a frame
    };
    for (const Case& c : {Case{"after its own release", false}, Case{"after a reset", true}}) {
        SCOPED_TRACE(c.name);
        ComboFixture f;
        GameObject& holder = f.scene->createObject("Release");
        auto& box = holder.addComponent<BoxCollider>(BoxCollider::Settings{.isTrigger = true});
        auto& release = holder.addComponent<ColliderAnimation>();
        release.animator = f.animator->refAs<Animator>();
        release.targetCollider = box.refAs<Collider>();
        // Set to something other than "hit", so the later "hit" shows that the release changed it.
        holder.setTag("skill2");
        f.step();
        EXPECT_TRUE(f.animator->getBool("attack"));
        if (c.switchedOffBySomeoneElse) {
            f.seconds(0.3f);
            box.setEnabled(false);
            f.seconds(0.1f);
        } else {
            f.seconds(0.5f);
            EXPECT_FALSE(box.enabled());
            EXPECT_EQ(holder.tag(), "hit");
            EXPECT_FALSE(f.animator->getBool("attack"));
            f.seconds(0.2f);
        }
        holder.setTag("skill2");
        // In the reset case this comes about 0.4 s after the first step, so the first release, due
        // at 0.5 s, falls inside the 0.45 s checked next.
        box.setEnabled(true);  // on again while releases of the first switching-on still wait
        f.seconds(0.45f);
        EXPECT_TRUE(box.enabled()) << "earlier releases leave it alone";
        EXPECT_EQ(holder.tag(), "skill2");
        EXPECT_TRUE(f.animator->getBool("attack"));
        f.seconds(0.1f);
        EXPECT_FALSE(box.enabled()) << "its own release";
        EXPECT_EQ(holder.tag(), "hit");
    }
}

}  // namespace
}  // namespace laga
