// Timed sequences and delayed calls.
#include <gtest/gtest.h>

#include <vector>

#include "support/SceneFixture.h"

namespace laga {
namespace {

using test::SceneFixture;

// Its one method, reachable by name, stores its argument, so a test can see both that the call ran
// and which value arrived.
struct Target : Component {
    LAGA_COMPONENT(Target)
public:
    float got = 0;
    void Skill1(float cd) { got = cd; }
    const MethodTable& methods() const override {
        static const MethodTable t = MethodTable().add("Skill1", &Target::Skill1);
        return t;
    }
};

// Records the order of the phases within one frame. The first update only arms a delayed call and
// a sequence, both of 0.05 s, so both come due in the same later frame.
struct Phases : Component {
    LAGA_COMPONENT(Phases)
public:
    std::vector<std::string> seen;
    bool armed = false;
    void update() override {
        // This check stands before the arming below, so the arming frame logs nothing and "update"
        // first appears one frame later.
        if (armed) seen.push_back("update");
        if (!armed) {
            armed = true;
            invoke("Call", 0.05f);
            startSequence(Wait());
        }
    }
    void lateUpdate() override {
        // Stays silent while the list is empty, which keeps the arming frame from adding a stray
        // "late".
        if (!seen.empty()) seen.push_back("late");
    }
    Sequence Wait() {
        co_await seconds(0.05f);
        seen.push_back("sequence");
    }
    void Call() { seen.push_back("call"); }
    const MethodTable& methods() const override {
        static const MethodTable t = MethodTable().add("Call", &Phases::Call);
        return t;
    }
};

class Seq : public Component {
    LAGA_COMPONENT(Seq)
public:
    std::vector<std::pair<std::string, double>> log;
    Sequence Steps(float wait) {
        // Runs before the first wait, so this entry is already in the log when startSequence
        // returns.
        log.emplace_back("first", time());
        co_await seconds(wait);
        log.emplace_back("second", time());
        co_await seconds(wait);
        log.emplace_back("third", time());
    }
    void Fire() { log.emplace_back("Fire", time()); }
    void update() override {
        // The hook is empty unless a test sets it, and calling an empty std::function would throw.
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;
    const MethodTable& methods() const override {
        static const MethodTable t = MethodTable().add("Fire", &Seq::Fire);
        return t;
    }
};

TEST(Sequence, FirstPartRunsAtOnceAndWaitsCountGameSeconds) {
    SceneFixture f;
    auto& s = f.scene->createObject("o").addComponent<Seq>();
    f.run(0.1f, 0.05f);
    s.startSequence(s.Steps(0.5f));
    ASSERT_EQ(s.log.size(), 1u);
    // The sequence started at 0.1 s, so its first wait ends at 0.6. This run stops at 0.55, one
    // 0.05 step short, and the next run reaches it. The third entry follows another 0.5 s later,
    // at 1.1.
    f.run(0.45f, 0.05f);
    EXPECT_EQ(s.log.size(), 1u);
    f.run(0.05f, 0.05f);
    ASSERT_EQ(s.log.size(), 2u);
    EXPECT_NEAR(s.log[1].second, 0.6, 1e-6);
    f.run(1, 0.05f);
    ASSERT_EQ(s.log.size(), 3u);
    EXPECT_NEAR(s.log[2].second, 1.1, 1e-6);
    EXPECT_EQ(f.scene->pendingSequences(), 0u);
}

TEST(Sequence, DeactivatingEndsButDisablingDoesNot) {
    SceneFixture f;
    auto& o = f.scene->createObject("o");
    auto& s = o.addComponent<Seq>();
    s.startSequence(s.Steps(0.1f));
    s.setEnabled(false);
    f.run(0.15f, 0.05f);
    EXPECT_EQ(s.log.size(), 2u) << "a disabled component's sequence goes on";
    o.setActive(false);
    // Switched back on before any time passes: a sequence that was merely paused would log "third"
    // in the next run, so a count still at 2 shows that it ended.
    o.setActive(true);
    f.run(0.5f, 0.05f);
    EXPECT_EQ(s.log.size(), 2u) << "deactivation ended it";
}

TEST(Sequence, EndsWithItsRemovedObject) {
    SceneFixture f;
    auto& o = f.scene->createObject("o");
    auto& s = o.addComponent<Seq>();
    s.startSequence(s.Steps(0.1f));
    s.invoke("Fire", 0.1f);
    // Both the sequence and the call are still waiting out their 0.1 s here, so one frame has to
    // drop them along with the object.
    f.scene->destroy(o);
    f.frame();
    EXPECT_EQ(f.scene->pendingSequences(), 0u);
    EXPECT_EQ(f.scene->pendingCalls(), 0u);
    f.run(1);  // nothing fires into the removed component
}

TEST(Sequence, ManyRunSideBySide) {
    SceneFixture f;
    auto& s = f.scene->createObject("o").addComponent<Seq>();
    // Starts one more sequence per update. Four frames of 0.05 s start four, and none gets past
    // its first 0.5 s wait, so all four are still pending.
    s.onUpdate = [&] { s.startSequence(s.Steps(0.5f)); };
    f.run(0.2f, 0.05f);
    EXPECT_EQ(f.scene->pendingSequences(), 4u);
}

TEST(DelayedCall, FiresByNameAfterItsDelayEvenWhenDisabledInOrder) {
    SceneFixture f;
    auto& s = f.scene->createObject("o").addComponent<Seq>();
    s.invoke("Fire", 0.2f);
    // Asked for second but due first. At 0.15 s only this call has fired, logged at 0.1; the
    // earlier request follows once the clock passes 0.2.
    s.invoke("Fire", 0.1f);
    s.setEnabled(false);
    f.run(0.15f, 0.05f);
    ASSERT_EQ(s.log.size(), 1u);
    EXPECT_NEAR(s.log[0].second, 0.1, 1e-6);
    f.run(0.1f, 0.05f);
    EXPECT_EQ(s.log.size(), 2u);
}

TEST(DelayedCall, FramePhasesOrderUpdateThenCallsThenSequencesThenLate) {
    SceneFixture f;
    auto& p = f.scene->createObject("o").addComponent<Phases>();
    f.frame(0.05f);
    f.frame(0.05f);
    EXPECT_EQ(p.seen, (std::vector<std::string>{"update", "call", "sequence", "late"}));
}

TEST(Methods, CallByNameChecksArguments) {
    SceneFixture f;
    auto& t = f.scene->createObject("o").addComponent<Target>();
    std::vector<Value> ok{0.7f};
    EXPECT_TRUE(t.callMethod("Skill1", ok));
    EXPECT_FLOAT_EQ(t.got, 0.7f);
    // An int32_t is not converted to the float that Skill1 takes; the call is refused instead.
    std::vector<Value> wrong{int32_t{1}};
    EXPECT_FALSE(t.callMethod("Skill1", wrong));
    EXPECT_FALSE(t.callMethod("Skill9", ok));
    EXPECT_TRUE(f.recorder->contains("Target has no method \"Skill9\""));
}

}  // namespace
}  // namespace laga
