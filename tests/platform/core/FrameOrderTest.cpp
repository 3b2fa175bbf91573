// The whole frame order in one log: the scene's steps, a stand-in for every system row of the
// table, and a component's steps, delayed call, sequence and removal.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "support/SceneFixture.h"

namespace laga {
namespace {

using test::SceneFixture;

// Points at the running test's log and is null at other times, when lines are dropped. The
// fixture's log is destroyed before its scene, so TearDown has to clear this first; otherwise
// callbacks run while the scene goes away would write to a dead vector.
std::vector<std::string>* gLog = nullptr;

void note(std::string line) {
    if (gLog) gLog->push_back(std::move(line));
}

/// Stands in for the system of the table rows called `Self::kSystemName`; logs each hook.
template <class Self>
struct Stand : SceneSystem {
    explicit Stand(Scene& s) : scene(s) {}
    void hook(const std::string& what) {
        note(std::string(Self::kSystemName) + "." + what);
        // The callback is taken out of the field before it runs, so it fires once even if it
        // causes another hook to be called. The log line comes first, which puts whatever the
        // callback logs after it.
        if (then) std::exchange(then, nullptr)();
    }
    Scene& scene;
    std::function<void()> then;  // runs once, after the next hook
};
struct NetScene : Stand<NetScene> {
    static constexpr std::string_view kSystemName = "NetScene";
    using Stand::Stand;
    void applyNetwork() override { hook("applyNetwork"); }
    void sendNetwork() override { hook("sendNetwork"); }
};
struct PhysicsWorld : Stand<PhysicsWorld> {
    static constexpr std::string_view kSystemName = "PhysicsWorld";
    using Stand::Stand;
    // The step length goes into the log, so the expected lines also prove how a frame's time is
    // cut into fixed steps.
    void fixedStep(float dt) override { hook(fmt::format("fixedStep {}", dt)); }
};
struct NavWorld : Stand<NavWorld> {
    static constexpr std::string_view kSystemName = "NavWorld";
    using Stand::Stand;
    void beforeUpdate(float) override { hook("beforeUpdate"); }
};
/// A stand-in for one of the systems after the late step.
template <class Self>
struct Late : Stand<Self> {
    using Stand<Self>::Stand;
    // The base depends on the template parameter, so hook is found only through this->.
    void afterLateUpdate(float) override { this->hook("afterLateUpdate"); }
};
// The name is made from the type's own token, so type and row name cannot drift apart. The
// inherited constructor takes the scene.
#define LAGA_LATE(Type)                                        \
    struct Type : Late<Type> {                                 \
        static constexpr std::string_view kSystemName = #Type; \
        using Late::Late;                                      \
    }
LAGA_LATE(AnimWorld);
LAGA_LATE(FigurePoser);
LAGA_LATE(ParticleSystemWorld);
LAGA_LATE(AudioWorld);
#undef LAGA_LATE

struct StepLog : FrameObserver {
    // Logs the step's number. It is told of a step before the work of that step, and once for each
    // fixed step, which is why "step 3" can appear several times in a frame.
    void step(FrameStep s) override { note(fmt::format("step {}", static_cast<int>(s))); }
};

class Steps : public Component {
    LAGA_COMPONENT(Steps)
public:
    explicit Steps(std::string label) : label(std::move(label)) {}
    void start() override { say("start"); }
    void update() override { say(fmt::format("update t={} dt={}", time(), deltaTime())); }
    void lateUpdate() override { say("lateUpdate"); }
    void onDisable() override { say("disable"); }
    void onDestroy() override { say("destroy"); }
    void Ping() { say("Ping"); }
    // A coroutine: the part before co_await logs "begins", and the rest runs in a later frame once
    // the wait is over. The parameter is taken by value, so the coroutine holds its own copy while
    // suspended.
    Sequence Wait(float wait) {
        say("sequence begins");
        co_await seconds(wait);
        say("sequence resumes");
    }
    // Lets invoke find Ping by its name. The table is built once and shared by all instances,
    // since it holds the member function and no object.
    const MethodTable& methods() const override {
        static const MethodTable t = MethodTable().add("Ping", &Steps::Ping);
        return t;
    }
    void say(const std::string& what) { note(label + "." + what); }
    std::string label;
};

class FrameOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        gLog = &log;
        f.scene->setFrameObserver(&steps);
    }
    void TearDown() override { gLog = nullptr; }
    /// Makes a stand-in for every row, in the reverse of the table's order.
    void makeSystemsBackwards() {
        // Creation order is the opposite of the expected run order, so a scene that ran systems in
        // the order they were made would fail the tests.
        f.scene->system<AudioWorld>();
        f.scene->system<ParticleSystemWorld>();
        f.scene->system<FigurePoser>();
        f.scene->system<AnimWorld>();
        f.scene->system<NavWorld>();
        f.scene->system<PhysicsWorld>();
        f.scene->system<NetScene>();
    }
    SceneFixture f;
    StepLog steps;
    std::vector<std::string> log;
};

TEST_F(FrameOrderTest, OneFrameRunsEveryStepAndSystemInTheContractOrder) {
    makeSystemsBackwards();
    Steps* c = nullptr;
    GameObject* doomed = nullptr;
    f.scene->build([&] {
        c = &f.scene->createObject("c").addComponent<Steps>("c");
        doomed = &f.scene->createObject("doomed");
        doomed->addComponent<Steps>("doomed");
    });
    // Gets the starts out of the way and brings game time to 0.02 with no fixed-step time left
    // over.
    f.frame(0.02f);
    // Both waits of 0.01 s end inside the coming 0.04 s frame, so the delayed call and the
    // sequence appear in the same log, each in its own step.
    c->invoke("Ping", 0.01f);
    c->startSequence(c->Wait(0.01f));
    // Asked for between frames, yet the object still gets its update and late update in the next
    // frame and goes only in the last step.
    f.scene->destroy(*doomed);
    // Drops the start lines of the first frame and "sequence begins", which was logged before this
    // point.
    log.clear();

    f.frame(0.04f);  // two fixed steps of 0.02 s
    const std::vector<std::string> expected = {
        "step 1",
        "step 2",
        "NetScene.applyNetwork",
        "step 3",
        "PhysicsWorld.fixedStep 0.02",
        "step 3",
        "PhysicsWorld.fixedStep 0.02",
        "step 4",
        "step 5",
        "NavWorld.beforeUpdate",
        "c.update t=0.06 dt=0.04",
        "doomed.update t=0.06 dt=0.04",
        "step 6",
        "c.Ping",
        "step 7",
        "c.sequence resumes",
        "step 8",
        "c.lateUpdate",
        "doomed.lateUpdate",
        "AnimWorld.afterLateUpdate",
        "FigurePoser.afterLateUpdate",
        "ParticleSystemWorld.afterLateUpdate",
        "AudioWorld.afterLateUpdate",
        "step 9",
        "NetScene.sendNetwork",
        "step 10",
        "doomed.disable",
        "doomed.destroy",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(FrameOrderTest, StartsComeAfterPhysicsAndBeforeTheSystemsOfTheUpdateStep) {
    makeSystemsBackwards();
    f.scene->createObject("c").addComponent<Steps>("c");
    f.frame(0.02f);
    const std::vector<std::string> expected = {
        "step 1",
        "step 2",
        "NetScene.applyNetwork",
        "step 3",
        "PhysicsWorld.fixedStep 0.02",
        "step 4",
        "c.start",
        "step 5",
        "NavWorld.beforeUpdate",
        "c.update t=0.02 dt=0.02",
    };
    // The frame logs more than the part compared here. This assertion stops the test if the log is
    // too short, since begin() + expected.size() would then run past the end.
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + expected.size()), expected);
}

// A system made while a phase runs joins that walk if its row lies ahead, else the next frame.
TEST_F(FrameOrderTest, SystemMadeDuringAPhaseJoinsAtItsRow) {
    f.scene->system<AudioWorld>();
    auto& fx = f.scene->system<ParticleSystemWorld>();
    // When this callback runs, the walk has already passed the AnimWorld row. The new system
    // therefore misses the first frame and comes first in the second, although it was made last.
    fx.then = [&] { f.scene->system<AnimWorld>(); };  // a row behind it
    f.frame();
    // Returns the late hooks logged since the last call and empties the log, so each check sees
    // one frame only.
    auto late = [&] {
        std::vector<std::string> out;
        for (auto& l : log)
            if (l.ends_with("afterLateUpdate")) out.push_back(l);
        log.clear();
        return out;
    };
    EXPECT_EQ(late(), (std::vector<std::string>{"ParticleSystemWorld.afterLateUpdate",
                                                "AudioWorld.afterLateUpdate"}));
    f.frame();
    EXPECT_EQ(late(), (std::vector<std::string>{"AnimWorld.afterLateUpdate",
                                                "ParticleSystemWorld.afterLateUpdate",
                                                "AudioWorld.afterLateUpdate"}));
}

/// A system with no hook and no row (one that overrode a hook without a row would not compile).
struct Unlisted : SceneSystem {
    static constexpr std::string_view kSystemName = "Unlisted";
    explicit Unlisted(Scene&) {}
};

TEST_F(FrameOrderTest, SystemWithoutARowIsAMistake) {
    // The death check runs its statement in a child process, so in this process the scene still
    // has no such system and the call below makes it for the first time. With the default guard
    // the mistake ends the program.
    EXPECT_DEATH(f.scene->system<Unlisted>(), "\"Unlisted\" has no row in kSystemTable");
    // With this guard the same mistake is logged as refused and the program goes on, so the
    // following frame must run normally.
    f.scene->setWalkGuard(WalkGuard::Defer);
    f.scene->system<Unlisted>();
    f.frame();
    EXPECT_TRUE(f.recorder->contains(
        "refused: the scene system \"Unlisted\" has no row in kSystemTable (Scene.h); it is "
        "made but never runs"));
}

}  // namespace
}  // namespace laga
