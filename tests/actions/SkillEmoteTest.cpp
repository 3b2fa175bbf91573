// Skills and emotes of the single-player avatar.
#include <gtest/gtest.h>

#include "actions/Attack_Offline.h"
#include "actions/ColliderSkill.h"
#include "actions/Emot_Offline.h"
#include "actions/Skill_Offline.h"
#include "avatar/TP_Controller_Offline.h"
#include "content/Controllers.h"
#include "content/ClipLibrary.h"
#include "foundation/InputNames.h"
#include "platform/physics/BoxCollider.h"
#include "support/GameFixture.h"

namespace laga {
namespace {

// A complete single-player avatar: the skill component is wired to the mover, the animator, the
// sounds and a child hit box with its timed release, while emotes also consult the melee
// component. The box starts off and tagged "hit", the state the release must bring back.
struct AvatarActions : test::GameFixture {
    AvatarActions() {
        scene->build([&] {
            GameObject& root = scene->createObject("Player");
            animator = &root.addComponent<Animator>(content::avatarController());
            mover = &root.addComponent<TP_Controller_Offline>();
            attack = &root.addComponent<Attack_Offline>();
            skill = &root.addComponent<Skill_Offline>();
            emote = &root.addComponent<Emot_Offline>();
            GameObject& hit = scene->createObject("SkillHit", &root);
            hit.setTag("hit");
            box = &hit.addComponent<BoxCollider>(BoxCollider::Settings{.isTrigger = true});
            box->setEnabled(false);
            release = &hit.addComponent<ColliderSkill>();
            release->animator = animator->refAs<Animator>();
            release->targetCollider = box->refAs<Collider>();
            skill->tpController = mover->refAs<TP_Controller_Offline>();
            skill->animator = animator->refAs<Animator>();
            skill->colliderSkill = release->refAs<ColliderSkill>();
            // Sounds are added in order, so skill 1 has index 0 and skill 3 index 2.
            for (int i = 1; i <= 3; ++i) {
                auto& s = scene->createObject("SkillSound", &root).addComponent<AudioSource>();
                s.clip = clips::skill(i);
                skill->skillSounds.push_back(s.refAs<AudioSource>());
            }
            auto& voice = scene->createObject("EmoteSound", &root).addComponent<AudioSource>();
            emote->audioSource = voice.refAs<AudioSource>();
            for (int i = 1; i <= 4; ++i) emote->emotSounds.push_back(clips::emote(i));
            emote->animator = animator->refAs<Animator>();
            emote->tp_Controller = mover->refAs<TP_Controller_Offline>();
            emote->attack = attack->refAs<Attack_Offline>();
        });
        step();
    }
    Animator* animator;
    TP_Controller_Offline* mover;
    Attack_Offline* attack;
    Skill_Offline* skill;
    Emot_Offline* emote;
    BoxCollider* box;
    ColliderSkill* release;
};

TEST(Skills, TheFirstInputOfAFrameWinsAndHoldsTheAvatarForItsDuration) {
    AvatarActions f;
    f.input.keyDown(Key::Q);
    // Only marks the press; both inputs are seen together in the step that follows.
    f.input.controls().tap(kSkill2);
    f.step();
    EXPECT_EQ(f.animator->currentState(), "skill1");
    EXPECT_EQ(f.box->gameObject().tag(), "skill1");
    EXPECT_TRUE(f.box->enabled());
    EXPECT_EQ(f.mover->moveSpeed, 0);
    EXPECT_EQ(f.events("sound").back(), clips::skill(1)->name);
    f.input.keyUp(Key::Q);
    f.tap(kSkill3);  // ignored while the skill runs
    EXPECT_EQ(f.events("anim").size(), 1u);
    // Together with the frame run by the tap, the two waits end just past 0.5 s, and the later 0.2
    // s passes 0.7 s the same way.
    f.seconds(0.45f);
    EXPECT_TRUE(f.box->enabled());
    f.seconds(0.05f);
    EXPECT_FALSE(f.box->enabled()) << "released after 0.5 s";
    EXPECT_EQ(f.box->gameObject().tag(), "hit");
    f.seconds(0.2f);
    EXPECT_EQ(f.mover->moveSpeed, 5) << "restored exactly after 0.7 s";
    EXPECT_FALSE(f.skill->isSkill);
    EXPECT_EQ(f.animator->currentState(), "Idle");
}

TEST(Skills, SkillThreeKeepsItsColliderArmedForOneAndAHalfSeconds) {
    AvatarActions f;
    // Differs from the fixture's usual 5, so getting 7 back shows that the speed before the cast
    // is restored, not a constant.
    f.mover->moveSpeed = 7;
    f.input.keyDown(Key::R);
    f.step();
    f.input.keyUp(Key::R);
    f.seconds(1.4f);
    EXPECT_TRUE(f.box->enabled());
    EXPECT_EQ(f.box->gameObject().tag(), "skill3");
    EXPECT_TRUE(f.skill->isSkill);
    f.seconds(0.15f);
    EXPECT_FALSE(f.box->enabled());
    EXPECT_FALSE(f.release->skill3);
    EXPECT_EQ(f.mover->moveSpeed, 7);
}

TEST(Skills, NotBlockedByKnockDownOrTheMeleeCooldown) {
    AvatarActions f;
    f.attack->isKnock = true;
    // Either flag alone holds back a melee press; the skill starts with both set, so it depends on
    // neither.
    f.attack->canAttack = false;
    f.tap(kSkill2);
    EXPECT_EQ(f.animator->currentState(), "skill2");
    EXPECT_TRUE(f.box->enabled());
}

TEST(Skills, ASkillCastRightAfterAnotherKeepsItsColliderItsFullTime) {
    // The second skill starts in the frame after the first one's end, while the first one's
    // release calls still wait.
    struct Case {
        std::string_view first;
        std::string_view second;
        float firstDuration;
        float hold;  // seconds the second skill's collider stays on
    };
    // The pairs cover a repeated skill, where the tag cannot tell an old release from a new one, a
    // long skill before a short one, and a short one before a long one, whose box must outlast
    // leftover 0.5 s releases.
    for (const Case& c : {Case{kSkill1, kSkill1, 0.7f, 0.5f}, Case{kSkill3, kSkill2, 1.5f, 0.5f},
                          Case{kSkill1, kSkill3, 0.7f, 1.5f}}) {
        SCOPED_TRACE(std::string(c.first) + " then " + std::string(c.second));
        AvatarActions f;
        f.tap(c.first);
        f.seconds(c.firstDuration);
        f.tap(c.second);
        // The same text serves as input name, animator state and box tag. If the second skill had
        // not started, the later checks would mean nothing, hence the stop here.
        ASSERT_EQ(f.animator->currentState(), c.second);
        // Brackets the release: for a hold of 0.5 s, on at 0.45 s and off by 0.55 s.
        f.seconds(c.hold - 0.05f);
        EXPECT_TRUE(f.box->enabled());
        EXPECT_EQ(f.box->gameObject().tag(), c.second);
        f.seconds(0.1f);
        EXPECT_FALSE(f.box->enabled());
        EXPECT_EQ(f.box->gameObject().tag(), "hit");
        EXPECT_FALSE(f.release->skill3);
    }
}

TEST(Skills, ADirectReleaseSwitchesTheColliderOffAndItsPendingCallsDoNothing) {
    AvatarActions f;
    f.tap(kSkill1);
    f.release->DisableColliders();
    EXPECT_FALSE(f.box->enabled());
    // Waits out skill 1's 0.7 s, because a press during a running skill is ignored. The first
    // cast's own release, due at 0.5 s, passes on the way.
    f.seconds(0.7f);
    f.tap(kSkill2);
    f.seconds(0.45f);
    EXPECT_TRUE(f.box->enabled());
    f.seconds(0.1f);
    EXPECT_FALSE(f.box->enabled());
}

TEST(Emotes, StandingStillPlaysStateAndClip) {
    AvatarActions f;
    f.tap(kEmot3);
    EXPECT_EQ(f.animator->currentState(), "emot3");
    EXPECT_EQ(f.events("sound").back(), clips::emote(3)->name);
}

TEST(Emotes, TheFirstButtonOfAFrameWins) {
    AvatarActions f;
    // Emote 2 is pressed first, yet emote 1 plays: within one frame the order of checking decides,
    // not the order of pressing.
    f.input.controls().tap(kEmot2);
    f.tap(kEmot1);
    EXPECT_EQ(f.animator->currentState(), "emot1");
}

TEST(Emotes, RefusedWhenKnockedDownOrRunningWithTheMeleeReady) {
    AvatarActions f;
    f.attack->isKnock = true;
    f.tap(kEmot1);
    // Cleared so that the second press is refused for running alone; the empty log at the end
    // covers both.
    f.attack->isKnock = false;
    f.mover->IsRunning = true;  // no stick input: the movement step clears it only with a body
    f.tap(kEmot1);
    EXPECT_TRUE(f.events("anim").empty());
}

TEST(Emotes, RunningDuringACooldownPlaysTheStateButSilencesTheSound) {
    AvatarActions f;
    f.mover->IsRunning = true;
    // The one difference from the refused running press above: with the melee in cooldown the
    // emote state plays, just without sound.
    f.attack->canAttack = false;
    f.tap(kEmot4);
    EXPECT_EQ(f.animator->currentState(), "emot4");
    EXPECT_FALSE(f.emote->audioSource->isPlaying());
}

TEST(Emotes, StartingToRunCutsTheEmoteSound) {
    AvatarActions f;
    f.tap(kEmot2);
    // Without this the final check would pass even if the sound had never started.
    ASSERT_TRUE(f.emote->audioSource->isPlaying());
    f.mover->IsRunning = true;
    f.step();
    EXPECT_FALSE(f.emote->audioSource->isPlaying());
}

TEST(Emotes, WithoutAnAudioSourceNoEmoteStarts) {
    AvatarActions f;
    f.emote->audioSource = nullptr;
    f.tap(kEmot1);
    // A missing source stops the animation as well, not just the sound.
    EXPECT_TRUE(f.events("anim").empty());
}

}  // namespace
}  // namespace laga
