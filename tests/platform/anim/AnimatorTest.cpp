// Animators: states played by name return to locomotion, rules pick Run or Idle, an
// interrupting rule cuts in, anim events call methods at their time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimWorld.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "support/SceneFixture.h"

namespace laga {
namespace {

// An exact binary fraction, so that state times add up without rounding.
constexpr float kDt = 0.125f;

/// A fighter-like controller: locomotion from "knock" and "run", three attacks, a skill.
std::shared_ptr<const AnimatorController> fighter() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Fighter";
    c->states = {
        {.name = "Idle", .length = 1.0f, .loop = true},
        {.name = "Run", .length = 0.5f, .loop = true, .events = {{0.25f, "Step"}}},
        {.name = "knock", .length = 1.0f, .loop = false},
        {.name = "Attack1", .length = 0.5f, .events = {{0.25f, "PlayAttackSound"}, {0.0f, "Wind"}}},
        {.name = "Attack2", .length = 0.5f},
        {.name = "skill1", .length = 0.75f, .next = "Recover"},
        {.name = "Recover", .length = 0.25f},
    };
    c->parameters = {{"run"}, {"knock"}, {"attack"}};
    c->rules = {{.param = "knock", .value = true, .state = "knock", .interrupts = true},
                {.param = "run", .value = true, .state = "Run"}};
    return c;
}

/// Receives anim events and logs them with the state time they came at.
struct Body : Component {
    LAGA_COMPONENT(Body)
public:
    std::vector<std::string> calls;
    Animator* animator = nullptr;
    bool comboOnSound = false;
    void note(const char* what) {
        calls.push_back(std::string(what) + "@" + std::to_string(animator->stateTime()));
    }
    void PlayAttackSound() {
        note("PlayAttackSound");
        if (comboOnSound) animator->play("Attack2");
    }
    void Wind() { note("Wind"); }
    void Step() { note("Step"); }
    const MethodTable& methods() const override {
        static const MethodTable t = MethodTable()
                                         .add("PlayAttackSound", &Body::PlayAttackSound)
                                         .add("Wind", &Body::Wind)
                                         .add("Step", &Body::Step);
        return t;
    }
};

struct AnimatorTest : ::testing::Test {
    AnimatorTest() {
        auto& object = f.scene->createObject("Fighter");
        animator = &object.addComponent<Animator>(fighter());
        body = &object.addComponent<Body>();
        body->animator = animator;
        f.scene->events().listen([this](const SceneEvent& e) {
            if (e.kind == "anim") changes.push_back(e.detail);
        });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) f.frame(kDt);
    }
    test::SceneFixture f;
    Animator* animator = nullptr;
    Body* body = nullptr;
    std::vector<std::string> changes;
};

using Changes = std::vector<std::string>;

TEST_F(AnimatorTest, PlayedStateRunsItsLengthThenTheRulesChoose) {
    for (bool running : {false, true}) {
        SCOPED_TRACE(running ? "running" : "standing");
        test::SceneFixture local;
        auto& a = local.scene->createObject("A").addComponent<Animator>(fighter());
        a.setBool("run", running);
        local.frame(kDt);
        const std::string locomotion = running ? "Run" : "Idle";
        EXPECT_EQ(a.currentState(), locomotion);

        a.play("Attack1");
        EXPECT_EQ(a.currentState(), "Attack1");
        EXPECT_EQ(a.stateTime(), 0.0f);
        for (int i = 0; i < 3; ++i) local.frame(kDt);
        EXPECT_EQ(a.currentState(), "Attack1");
        EXPECT_FLOAT_EQ(a.normalizedTime(), 0.75f);
        local.frame(kDt);  // 0.5 s of game time after the play
        EXPECT_EQ(a.currentState(), locomotion);
        EXPECT_EQ(a.previousState(), "Attack1");
        EXPECT_EQ(a.stateTime(), 0.0f);
    }

    // An explicit return goes to the named state, which then returns to the rules in turn.
    animator->play("skill1");
    frames(6);
    EXPECT_EQ(animator->currentState(), "Recover");
    frames(2);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(changes, (Changes{"skill1", "Recover", "Idle"}));
}

TEST_F(AnimatorTest, RunParameterSwitchesBetweenRunAndIdle) {
    frames(1);
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->setBool("run", true);
    EXPECT_TRUE(animator->getBool("run"));
    frames(1);
    EXPECT_EQ(animator->currentState(), "Run");
    animator->setBool("run", true);  // the same value again changes nothing
    frames(3);
    EXPECT_EQ(animator->currentState(), "Run");
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.375f);
    animator->setBool("run", false);
    frames(1);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(changes, (Changes{"Run", "Idle"}));

    // Played locomotion states obey the rules too: "Idle" at a skill's end while running.
    animator->setBool("run", true);
    animator->play("Idle");
    frames(1);
    EXPECT_EQ(animator->currentState(), "Run");
}

TEST_F(AnimatorTest, KnockCutsIntoAnAttackAndHoldsUntilCleared) {
    animator->play("Attack1");
    frames(1);
    animator->setBool("knock", true);
    EXPECT_EQ(animator->currentState(), "knock") << "at once, not at the attack's end";
    EXPECT_EQ(animator->previousState(), "Attack1");
    EXPECT_EQ(animator->blendWeight(), 0.0f);

    animator->setBool("run", true);
    animator->play("Idle");  // a skill ending while knocked down
    frames(12);              // past the knock state's end: it holds its last pose
    EXPECT_EQ(animator->currentState(), "knock");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);
    EXPECT_EQ(animator->blendWeight(), 1.0f);

    animator->setBool("knock", false);
    frames(1);
    EXPECT_EQ(animator->currentState(), "Run");
    EXPECT_EQ(changes, (Changes{"Attack1", "knock", "Idle", "knock", "Run"}));
}

TEST_F(AnimatorTest, EventsFireOnceWhenTheStatePassesTheirTime) {
    animator->play("Attack1");
    frames(1);
    EXPECT_EQ(body->calls, (std::vector<std::string>{"Wind@0.000000"}))
        << "an event at 0 fires in the frame of the play";
    frames(1);
    EXPECT_EQ(body->calls.back(), "PlayAttackSound@0.250000");
    frames(6);  // through the state's end and back to Idle
    EXPECT_EQ(body->calls.size(), 2u);

    // A looping state fires its events once per cycle.
    body->calls.clear();
    animator->setBool("run", true);
    frames(1 + 8);  // enter Run, then two cycles of 0.5 s
    EXPECT_EQ(body->calls, (std::vector<std::string>{"Step@0.250000", "Step@0.250000"}));

    // A method that plays another state ends the old state's events there.
    body->calls.clear();
    body->comboOnSound = true;
    animator->setBool("run", false);
    animator->play("Attack1");
    frames(3);
    EXPECT_EQ(animator->currentState(), "Attack2");
    EXPECT_EQ(body->calls.size(), 2u);
}

TEST_F(AnimatorTest, UnknownNamesWarnOnceAndChangeNothing) {
    frames(1);
    animator->play("Attack9");
    animator->play("Attack9");
    animator->setBool("jump", true);
    animator->setBool("jump", true);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_FALSE(animator->getBool("jump"));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(f.recorder->count(
                  "Animator on \"Fighter\": no state \"Attack9\" in controller \"Fighter\""),
              1);
    EXPECT_EQ(f.recorder->count(
                  "Animator on \"Fighter\": no parameter \"jump\" in controller \"Fighter\""),
              1);

    // An event nobody receives is reported once, however often it comes.
    auto& a = f.scene->createObject("Lonely").addComponent<Animator>(fighter());
    a.setBool("run", true);
    frames(8);
    int lines = 0;
    for (const auto& l : f.recorder->lines) lines += l.text.find("\"Step\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(AnimatorTest, ControllerProblemsAreReportedOncePerScene) {
    auto broken = std::make_shared<AnimatorController>();
    broken->name = "Broken";
    broken->states = {{.name = "Idle"}, {.name = "Attack1", .next = "Gone"}};
    broken->parameters = {{"run"}};
    broken->rules = {{.param = "run", .state = "Run"}};
    EXPECT_EQ(broken->problems().size(), 2u);
    EXPECT_TRUE(fighter()->problems().empty());

    f.scene->createObject("One").addComponent<Animator>(broken);
    f.scene->createObject("Two").addComponent<Animator>(broken);
    EXPECT_EQ(f.recorder->count("controller \"Broken\": a rule chooses unknown state \"Run\""), 1);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsTimeAndReflectionPlaysStates) {
    animator->play("Attack1");
    frames(1);
    animator->setEnabled(false);
    frames(8);
    EXPECT_EQ(animator->currentState(), "Attack1");
    EXPECT_EQ(animator->stateTime(), kDt);
    animator->setEnabled(true);
    frames(1);
    EXPECT_FLOAT_EQ(animator->stateTime(), 2 * kDt);

    /// Writes "state" and the "run" parameter, as a tool would.
    struct Writer : FieldVisitor {
        std::vector<std::string> seen;
        void field(std::string_view name, std::string& value) override {
            seen.emplace_back(name);
            if (name == "state") value = "skill1";
        }
        void field(std::string_view name, bool& value) override {
            seen.emplace_back(name);
            if (name == "run") value = true;
        }
        void field(std::string_view name, float&) override { seen.emplace_back(name); }
    } writer;
    animator->reflect(writer);
    EXPECT_EQ(writer.seen,
              (std::vector<std::string>{"state", "stateTime", "speed", "run", "knock", "attack"}));
    EXPECT_EQ(animator->currentState(), "skill1");
    EXPECT_TRUE(animator->getBool("run"));
}

}  // namespace
}  // namespace laga
