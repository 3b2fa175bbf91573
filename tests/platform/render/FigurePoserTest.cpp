// Figure posing: states give different poses, changes blend smoothly, anomalies move their own
// way, and it all runs without a window.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/FigurePoser.h"
#include "platform/render/FigureRig.h"
#include "support/SceneFixture.h"

namespace laga {
namespace {

std::shared_ptr<const AnimatorController> fighterController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "TestFighter";
    c->states = {{.name = "Idle", .length = 2, .loop = true},
                 {.name = "Run", .length = 0.66f, .loop = true},
                 {.name = "Attack1", .length = 0.8f, .next = "Idle"},
                 {.name = "Locomotion", .length = 1, .loop = true}};
    c->parameters = {{.name = "run"}};
    c->rules = {{.param = "run", .value = true, .state = "Run"}};
    return c;
}

/// A pose table as a game would give it: some states named, the "knock" and "run" parameters
/// for the rest.
constexpr PoseTable::Row kStates[] = {
    {"Idle", PoseKind::Idle},       {"Attack1", PoseKind::Attack1}, {"Attack2", PoseKind::Attack2},
    {"Attack3", PoseKind::Attack3}, {"skill1", PoseKind::Skill1},   {"skill2", PoseKind::Skill2},
    {"skill3", PoseKind::Skill3},   {"knock", PoseKind::Knock}};
constexpr PoseTable::Row kParameters[] = {{"knock", PoseKind::Knock}, {"run", PoseKind::Run}};
const PoseTable kTable{.states = kStates, .parameters = kParameters};

/// A character object with an Animator and, under it, a figure with every joint.
struct RigFixture : test::SceneFixture {
    explicit RigFixture(FigureStyle style = FigureStyle::Human) {
        scene->build([&] {
            character = &scene->createObject("Fighter");
            animator = &character->addComponent<Animator>(fighterController());
            GameObject& root = scene->createObject("Figure", character);
            rig = &root.addComponent<FigureRig>(style);
            rig->poses = &kTable;
            rig->setJoint(Joint::Root, root);
            GameObject* parent = &root;
            for (std::size_t i = 1; i < kJointCount; ++i) {
                GameObject& j = scene->createObject(std::string(kJointNames[i]), parent);
                j.transform().localPosition = {0, 0.1f, 0};
                rig->setJoint(static_cast<Joint>(i), j);
                if (i == static_cast<std::size_t>(Joint::Hips)) parent = &j;
            }
        });
        frame();
    }
    /// Joint `j`'s local rotation, the figure posed first (headless, nobody draws it).
    Quat local(Joint j) {
        rig->poseNow();
        return rig->joint(j)->transform().localRotation;
    }
    /// Every joint's local position and rotation as they are now.
    std::vector<std::pair<Vec3, Quat>> joints() const {
        std::vector<std::pair<Vec3, Quat>> out;
        for (std::size_t i = 0; i < kJointCount; ++i) {
            const Transform& t = rig->joint(static_cast<Joint>(i))->transform();
            out.emplace_back(t.localPosition, t.localRotation);
        }
        return out;
    }

    GameObject* character = nullptr;
    Animator* animator = nullptr;
    FigureRig* rig = nullptr;
};

TEST(FigurePose, EveryHumanStateHasItsOwnPose) {
    // Sampled at a telling moment: mid-swing for one-shots, a quarter cycle for loops.
    const PoseKind kinds[] = {
        PoseKind::Idle,   PoseKind::Run,    PoseKind::Attack1, PoseKind::Attack2, PoseKind::Attack3,
        PoseKind::Skill1, PoseKind::Skill2, PoseKind::Skill3,  PoseKind::Emot1,   PoseKind::Emot2,
        PoseKind::Emot3,  PoseKind::Emot4,  PoseKind::Knock};
    std::vector<Pose> poses;
    for (PoseKind k : kinds) poses.push_back(evaluatePose(FigureStyle::Human, k, 0.17f, 0.55f));
    for (std::size_t a = 0; a < poses.size(); ++a)
        for (std::size_t b = a + 1; b < poses.size(); ++b)
            EXPECT_GT(maxJointAngle(poses[a], poses[b]), 10.0f)
                << kPoseKindNames[static_cast<std::size_t>(kinds[a])] << " vs "
                << kPoseKindNames[static_cast<std::size_t>(kinds[b])];
}

TEST(FigurePose, AnomaliesMoveUnlikePeopleAndUnlikeEachOther) {
    const FigureStyle styles[] = {FigureStyle::Human, FigureStyle::Pocong, FigureStyle::Genderuwo,
                                  FigureStyle::Kuntilanak};
    for (PoseKind k : {PoseKind::Idle, PoseKind::Run, PoseKind::Attack1}) {
        for (std::size_t a = 0; a < 4; ++a)
            for (std::size_t b = a + 1; b < 4; ++b) {
                const Pose pa = evaluatePose(styles[a], k, 0.3f, 0.5f);
                const Pose pb = evaluatePose(styles[b], k, 0.3f, 0.5f);
                const float offsets = (pa.rootOffset - pb.rootOffset).length() +
                                      (pa.hipsOffset - pb.hipsOffset).length();
                EXPECT_TRUE(maxJointAngle(pa, pb) > 10.0f || offsets > 0.1f)
                    << kFigureStyleNames[a] << " vs " << kFigureStyleNames[b] << " in "
                    << kPoseKindNames[static_cast<std::size_t>(k)];
            }
        // Each anomaly's run and attack differ from its idle.
        for (std::size_t s = 1; s < 4; ++s)
            if (k != PoseKind::Idle) {
                const Pose idle = evaluatePose(styles[s], PoseKind::Idle, 0.3f, 0.5f);
                const Pose other = evaluatePose(styles[s], k, 0.3f, 0.5f);
                EXPECT_TRUE(maxJointAngle(idle, other) > 10.0f ||
                            (idle.rootOffset - other.rootOffset).length() > 0.1f)
                    << kFigureStyleNames[s];
            }
    }
    // The pocong hops: its root leaves the ground while running.
    float highest = 0;
    for (float t = 0; t < 1; t += 0.05f)
        highest =
            std::max(highest, evaluatePose(FigureStyle::Pocong, PoseKind::Run, t, 0).rootOffset.y);
    EXPECT_GT(highest, 0.2f);
}

TEST(FigurePose, KeyedTurnsOfMoreThanHalfACircleKeepTheirWayRound) {
    // The keys are rotations; between two keys far apart the figure still turns the way the
    // angles say: the whole spins, and an arm swung up over the head in front, not behind.
    auto at = [](FigureStyle style, PoseKind kind, float n, Joint j) {
        return evaluatePose(style, kind, 0, n).rotation[static_cast<std::size_t>(j)];
    };
    struct Spin {
        FigureStyle style;
        PoseKind kind;
        float degrees;  // about y, as the figure turns toward its right
    };
    const Spin spins[] = {{FigureStyle::Human, PoseKind::Attack3, -360},
                          {FigureStyle::Human, PoseKind::Skill1, 1080},
                          {FigureStyle::Pocong, PoseKind::Attack2, 360}};
    for (const Spin& c : spins) {
        float turned = 0;
        Vec3 last = at(c.style, c.kind, 0, Joint::Root) * Vec3::forward();
        for (int i = 1; i <= 1000; ++i) {
            const Vec3 f =
                at(c.style, c.kind, static_cast<float>(i) / 1000, Joint::Root) * Vec3::forward();
            const float step = std::atan2(cross(last, f).y, dot(last, f)) * kRadToDeg;
            EXPECT_LT(std::abs(step), 30.0f) << "no jump";
            turned += step;
            last = f;
        }
        EXPECT_NEAR(turned, c.degrees, 1.0f) << kPoseKindNames[static_cast<std::size_t>(c.kind)];
    }
    // The leap of skill2: the arms go from down behind to straight up, in front of the body.
    for (float n = 0.22f; n <= 0.45f; n += 0.01f) {
        const Vec3 hand =
            at(FigureStyle::Human, PoseKind::Skill2, n, Joint::UpperArmR) * Vec3{0, -1, 0};
        if (hand.y > -0.3f) {
            EXPECT_GT(hand.z, 0) << "at " << n;
        }
    }
}

TEST(FigurePoser, FollowsTheAnimatorAndReturnsSmoothlyToIdle) {
    RigFixture f;
    ASSERT_EQ(f.scene->findSystem<FigurePoser>()->rigs().size(), 1u);
    f.run(0.5f);
    const Quat idleArm = f.local(Joint::UpperArmR);
    EXPECT_EQ(f.rig->poseKind(), PoseKind::Idle);

    f.animator->play("Attack1");
    Quat last = f.local(Joint::UpperArmR);
    float farthest = 0, stepEntering = 0, stepLeaving = 0;
    int framesInIdle = -1;
    // 1/60 s frames through the swing (0.8 s) and the blend home. The swing itself is fast;
    // the moments of change (into the attack, back to idle) must not jump.
    for (int i = 0; i < 90; ++i) {
        f.frame(1.0f / 60.0f);
        const Quat now = f.local(Joint::UpperArmR);
        const float step = angleBetween(last, now);
        farthest = std::max(farthest, angleBetween(idleArm, now));
        last = now;
        if (i < 3) stepEntering = std::max(stepEntering, step);
        if (framesInIdle < 0 && f.animator->currentState() == "Idle") framesInIdle = 0;
        if (framesInIdle >= 0 && framesInIdle++ < 12) stepLeaving = std::max(stepLeaving, step);
    }
    EXPECT_GE(framesInIdle, 12);
    EXPECT_GT(farthest, 60.0f) << "the swing lifts the sword arm well away from idle";
    EXPECT_LT(stepEntering, 8.0f);
    EXPECT_LT(stepLeaving, 8.0f);
    EXPECT_GT(angleBetween(idleArm, evaluatePose(FigureStyle::Human, PoseKind::Attack1, 0, 1)
                                        .rotation[static_cast<std::size_t>(Joint::UpperArmR)]),
              20.0f)
        << "the attack ends away from idle, so the return is a real blend";
    EXPECT_EQ(f.rig->poseKind(), PoseKind::Idle);
    EXPECT_FLOAT_EQ(f.rig->blendProgress(), 1.0f);
    // Back in idle the arm is where the idle pose puts it (idle breathes, so allow a little).
    const Pose idle = evaluatePose(FigureStyle::Human, PoseKind::Idle, f.animator->stateTime(), 0);
    EXPECT_LT(angleBetween(f.local(Joint::UpperArmR),
                           idle.rotation[static_cast<std::size_t>(Joint::UpperArmR)]),
              0.5f);
}

TEST(FigurePoser, RunParameterDrivesTheRunCycleAndUnknownStatesUseIt) {
    RigFixture f;
    f.animator->setBool("run", true);
    f.run(0.5f);
    EXPECT_EQ(f.rig->poseKind(), PoseKind::Run);
    // Legs swing in opposition: left and right thighs are far apart at some moment.
    float apart = 0;
    for (int i = 0; i < 40; ++i) {
        f.frame(1.0f / 60.0f);
        apart = std::max(apart, angleBetween(f.local(Joint::UpperLegL), f.local(Joint::UpperLegR)));
    }
    EXPECT_GT(apart, 50.0f);
    // A state the pose library does not know follows the "run" parameter.
    f.animator->play("Locomotion");
    f.frame();
    EXPECT_EQ(f.rig->poseKind(), PoseKind::Run);
}

TEST(FigurePoser, KnockLaysTheFigureDownAndOnlyTouchesLocalTransforms) {
    RigFixture f;
    const Vec3 characterPos = f.character->transform().position();
    auto c = std::make_shared<AnimatorController>(*fighterController());
    c->states.push_back({.name = "knock", .length = 1, .loop = true});
    f.animator->setController(c);
    f.animator->play("knock");
    f.run(1.0f);
    f.rig->poseNow();
    const Vec3 up = f.rig->gameObject().transform().up();
    EXPECT_LT(std::abs(up.y), 0.1f) << "the body lies flat";
    EXPECT_EQ(f.character->transform().position(), characterPos);
}

TEST(FigurePoser, WithoutAnAnimatorTheRigPlaysItsFallbackPose) {
    test::SceneFixture f;
    FigureRig* rig = nullptr;
    GameObject* arm = nullptr;
    f.scene->build([&] {
        GameObject& root = f.scene->createObject("Statue");
        rig = &root.addComponent<FigureRig>();
        rig->fallbackPose = PoseKind::Emot1;
        arm = &f.scene->createObject("UpperArmR", &root);
        rig->setJoint(Joint::UpperArmR, *arm);
    });
    f.run(0.5f);
    EXPECT_EQ(rig->poseKind(), PoseKind::Emot1);
    rig->poseNow();
    // Waving: the arm is raised high.
    EXPECT_GT((arm->transform().localRotation * Vec3{0, -1, 0}).y, 0.5f);
}

TEST(FigurePoser, AFigureNobodyNeedsIsPosedOnDemandExactlyAsIfPosedEveryFrame) {
    // `lazy` is posed only when asked; `eager` every frame, as a drawn figure is. Both get the
    // same states, blends, hit-stops and parameter changes.
    RigFixture lazy, eager;
    eager.rig->setSeen(true);
    struct Step {
        int frame;
        void (*act)(RigFixture&);
    };
    const Step steps[] = {
        {10, [](RigFixture& f) { f.animator->play("Attack1"); }},
        {25, [](RigFixture& f) { f.rig->hitStop(0.1f); }},
        {40, [](RigFixture& f) { f.animator->setBool("run", true); }},
        {45, [](RigFixture& f) { f.animator->play("Attack1"); }},  // into a blend mid-blend
        {50, [](RigFixture& f) { f.animator->play("Idle"); }},
        {90, [](RigFixture& f) { f.animator->setBool("run", false); }},
    };
    const int checks[] = {5, 12, 30, 46, 52, 60, 120, 200};
    auto lastSeen = lazy.joints();
    for (int i = 1, s = 0, c = 0; i <= 200; ++i) {
        for (; s < static_cast<int>(std::size(steps)) && steps[s].frame == i; ++s) {
            steps[s].act(lazy);
            steps[s].act(eager);
        }
        lazy.frame(1.0f / 60);
        eager.frame(1.0f / 60);
        if (c < static_cast<int>(std::size(checks)) && checks[c] == i) {
            ++c;
            SCOPED_TRACE("frame " + std::to_string(i));
            EXPECT_EQ(lazy.joints(), lastSeen) << "not posed between the asks";
            lazy.rig->poseNow();
            EXPECT_EQ(lazy.joints(), eager.joints());
            lastSeen = lazy.joints();
        }
    }
}

TEST(FigurePoser, AHitVolumeOnAJointKeepsTheFigurePosedWhileItIsOn) {
    RigFixture f;
    GameObject& hand = *f.rig->joint(Joint::HandR);
    Component* volume = nullptr;
    f.scene->build([&] {
        GameObject& o = f.scene->createObject("WeaponHit", &hand);
        volume = &o.addComponent<BoxCollider>(BoxCollider::Settings{.isTrigger = true});
    });
    f.rig->posedWhileEnabled.push_back(volume->refAs<Component>());
    f.animator->setBool("run", true);
    volume->setEnabled(false);
    const auto before = f.joints();
    f.run(0.2f);
    EXPECT_EQ(f.joints(), before) << "switched off: the figure is not posed";
    volume->setEnabled(true);
    auto last = f.joints();
    for (int i = 0; i < 5; ++i) {
        f.frame(1.0f / 60);
        EXPECT_NE(f.joints(), last) << "switched on: posed every frame";
        last = f.joints();
    }
}

}  // namespace
}  // namespace laga
