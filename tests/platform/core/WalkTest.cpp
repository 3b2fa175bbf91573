// Changing the scene while it walks its objects: every callback may add, move, activate,
// deactivate, copy or destroy, and the walk goes on safely (run these under the sanitizers).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/SceneFixture.h"

namespace laga {
namespace {

using test::SceneFixture;

/// Logs its callbacks to a shared list and runs an optional change in each.
class Meddler : public Component {
    LAGA_COMPONENT(Meddler)
public:
    using Hook = std::function<void(Meddler&)>;
    Meddler(std::vector<std::string>& log, std::string label)
        : label(std::move(label)), log_(log) {}

    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update() override { note("update", onUpdateDo); }
    void onEnable() override { note("enable", onEnableDo); }
    void onDisable() override { note("disable", onDisableDo); }
    void onDestroy() override { note("destroy", onDestroyDo); }

    Hook onUpdateDo, onEnableDo, onDisableDo, onDestroyDo;
    std::string label;

private:
    void note(const char* what, Hook& hook) {
        log_.push_back(label + "." + what);
        if (hook) std::exchange(hook, nullptr)(*this);  // once: a change must not loop
    }
    void note(const char* what) { log_.push_back(label + "." + what); }
    std::vector<std::string>& log_;
};

class WalkTest : public ::testing::Test {
protected:
    Meddler& add(GameObject& o, const std::string& label) {
        return o.addComponent<Meddler>(calls, label);
    }
    /// An inactive object holding meddlers `labels`, its components made but not yet woken.
    GameObject& sleeper(const std::string& name, std::initializer_list<const char*> labels) {
        GameObject* o = nullptr;
        f.scene->build([&] {
            o = &f.scene->createObject(name);
            for (const char* l : labels) add(*o, l);
            o->setActive(false);
        });
        return *o;
    }
    Meddler& meddler(GameObject& o, std::size_t i) {
        return static_cast<Meddler&>(*o.components()[i]);
    }
    [[nodiscard]] int count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    SceneFixture f;
    std::vector<std::string> calls;
};

// A component added in onEnable grows the very list the activation walks.
TEST_F(WalkTest, AddDuringActivationWakesTheNewComponentOnceAndFinishesTheWalk) {
    GameObject& o = sleeper("o", {"a", "b"});
    GameObject& child = f.scene->createObject("child", &o);
    add(child, "c");
    meddler(o, 0).onEnableDo = [&](Meddler&) {
        for (int i = 0; i < 8; ++i) add(o, "new" + std::to_string(i));
        add(f.scene->createObject("grandchild", &child), "g");
    };
    o.setActive(true);
    EXPECT_EQ(count("a.enable"), 1);
    EXPECT_EQ(count("b.enable"), 1);
    EXPECT_EQ(count("c.enable"), 1);
    EXPECT_EQ(count("g.enable"), 1);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(count("new" + std::to_string(i) + ".awake"), 1) << i;
    f.frame();
    EXPECT_EQ(count("new7.start"), 1);
    EXPECT_EQ(count("g.update"), 1);
}

// Children moved away during the walk over their old parent's children: the one moved ahead of
// its turn is left out, the one that moved itself does not make the walk skip its sibling.
TEST_F(WalkTest, RemoveDuringActivationLeavesTheMovedChildOutOfTheWalk) {
    GameObject& parent = sleeper("parent", {});
    GameObject& first = f.scene->createObject("first", &parent);
    GameObject& second = f.scene->createObject("second", &parent);
    GameObject& third = f.scene->createObject("third", &parent);
    add(first, "first");
    add(second, "second");
    add(third, "third");
    GameObject& shelf = f.scene->createObject("shelf");
    shelf.setActive(false);
    meddler(first, 0).onEnableDo = [&](Meddler&) {
        first.setParent(&shelf);
        third.setParent(&shelf);
    };
    parent.setActive(true);
    EXPECT_EQ(count("first.enable"), 1);
    EXPECT_EQ(count("first.disable"), 1);
    EXPECT_EQ(count("second.enable"), 1);
    EXPECT_EQ(count("third.awake"), 0) << "moved under an inactive object before its turn";
    EXPECT_FALSE(third.activeInHierarchy());
    EXPECT_EQ(parent.children().size(), 1u);
}

// One callback flips the state the walk is bringing about; the nested change wins and the
// outer walk stops rather than enabling components of an inactive object (or the reverse).
TEST_F(WalkTest, ActivationAndDeactivationDuringTheOppositeWalk) {
    struct Case {
        const char* name;
        bool startActive;
    };
    for (const Case& c : {Case{"deactivate during activation", false},
                          Case{"activate during deactivation", true}}) {
        SCOPED_TRACE(c.name);
        calls.clear();
        GameObject& o = sleeper(c.name, {"a", "b"});
        GameObject& child = f.scene->createObject("child", &o);
        add(child, "c");
        if (c.startActive) {
            o.setActive(true);
            meddler(o, 0).onDisableDo = [&](Meddler&) { o.setActive(true); };
            o.setActive(false);
        } else {
            meddler(o, 0).onEnableDo = [&](Meddler&) { o.setActive(false); };
            o.setActive(true);
        }
        const bool endActive = c.startActive;  // the nested call has the last word
        EXPECT_EQ(o.activeSelf(), endActive);
        for (const char* l : {"a", "b", "c"}) {
            const std::string label = l;
            auto* m = label == "c" ? &meddler(child, 0) : &meddler(o, label == "a" ? 0 : 1);
            EXPECT_EQ(m->isActiveAndEnabled(), endActive) << label;
            // Every enable is matched by a disable, or still in effect while active.
            EXPECT_EQ(count(label + ".enable") - count(label + ".disable"), endActive ? 1 : 0)
                << label;
        }
    }
}

// A copy made from a template during a walk is whole before it joins, and starts next frame.
TEST_F(WalkTest, InstantiateDuringActivationAndFrame) {
    f.content.addTemplate("Copy", [&](Scene& s) -> GameObject& {
        GameObject& root = s.createObject("Copy");
        add(root, "copy");
        add(s.createObject("part", &root), "part");
        return root;
    });
    GameObject& o = sleeper("o", {"a"});
    meddler(o, 0).onEnableDo = [&](Meddler&) { f.scene->instantiate("Copy", {}); };
    auto& runner = add(f.scene->createObject("runner"), "runner");
    runner.onUpdateDo = [&](Meddler&) { f.scene->instantiate("Copy", {1, 0, 0}); };
    o.setActive(true);
    EXPECT_EQ(count("copy.enable"), 1);
    EXPECT_EQ(count("part.enable"), 1);
    f.frame();
    EXPECT_EQ(count("copy.enable"), 2) << "the copy made in update wakes at once";
    EXPECT_EQ(count("copy.start"), 1) << "only the first copy starts in this frame";
    EXPECT_EQ(count("copy.update"), 1);
    f.frame();
    EXPECT_EQ(count("copy.start"), 2);
    EXPECT_EQ(count("part.update"), 3);
}

// Destroy only marks: the walk goes on over the marked object, and step 10 removes it. Made
// during the removal, a replacement object joins as usual; one destroyed there goes next frame.
TEST_F(WalkTest, DestroyDuringFrameAndDuringRemoval) {
    auto& killer = add(f.scene->createObject("killer"), "killer");
    GameObject& victim = f.scene->createObject("victim");
    auto& v = add(victim, "victim");
    GameObject& bystander = f.scene->createObject("bystander");
    add(bystander, "bystander");
    f.frame();
    calls.clear();
    killer.onUpdateDo = [&](Meddler&) { f.scene->destroy(victim); };
    v.onDestroyDo = [&](Meddler&) {
        f.scene->destroy(bystander);
        f.scene->destroy(victim);  // already going: nothing more
        add(f.scene->createObject("replacement"), "replacement");
    };
    f.frame();
    EXPECT_EQ(count("victim.update"), 1) << "marked, it still has its step in this frame";
    EXPECT_EQ(count("victim.destroy"), 1);
    EXPECT_EQ(count("replacement.awake"), 1);
    EXPECT_EQ(count("bystander.destroy"), 0) << "destroyed during the removal: next frame";
    EXPECT_EQ(f.scene->findByName("victim"), nullptr);
    f.frame();
    EXPECT_EQ(count("bystander.destroy"), 1);
    EXPECT_EQ(count("replacement.update"), 1);
    EXPECT_EQ(f.scene->findByName("bystander"), nullptr);
}

// A child made under an object marked for removal goes with it, instead of being left with a
// parent that no longer exists.
TEST_F(WalkTest, ChildMadeUnderAMarkedObjectGoesWithIt) {
    GameObject& parent = f.scene->createObject("parent");
    f.scene->destroy(parent);
    GameObject& late = f.scene->createObject("late", &parent);
    add(late, "late");
    EXPECT_TRUE(late.removing());
    f.frame();
    EXPECT_EQ(f.scene->findByName("late"), nullptr);
    EXPECT_EQ(count("late.destroy"), 1);
}

// What cannot be honoured is a programmer's mistake: it aborts with a message in debug builds
// and, deferred, does the safe thing and says so once.
TEST_F(WalkTest, RefusedChangesAbortUnderAssertAndAreSkippedUnderDefer) {
    struct Case {
        const char* name;
        std::function<void(SceneFixture&, std::vector<std::string>&)> arrange;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"tick from update",
         [](SceneFixture& s, std::vector<std::string>& log) {
             auto& m = s.scene->createObject("o").addComponent<Meddler>(log, "m");
             m.onUpdateDo = [&s](Meddler&) { s.scene->tick(0.01f); };
         },
         "tick was called from inside a frame or an activation"},
        {"component added to an object being removed",
         [](SceneFixture& s, std::vector<std::string>& log) {
             GameObject& o = s.scene->createObject("o");
             auto& m = o.addComponent<Meddler>(log, "m");
             m.onDestroyDo = [&o, &log](Meddler&) { o.addComponent<Meddler>(log, "late"); };
             s.scene->destroy(o);
         },
         "a component was added to an object while it is being removed"},
        {"child made under an object being removed",
         [](SceneFixture& s, std::vector<std::string>& log) {
             GameObject& o = s.scene->createObject("o");
             auto& m = o.addComponent<Meddler>(log, "m");
             m.onDestroyDo = [&s, &o, &log](Meddler&) {
                 s.scene->createObject("late", &o).addComponent<Meddler>(log, "late");
             };
             s.scene->destroy(o);
         },
         "an object was made under an object while it is being removed"},
        {"child moved out of a tree being removed",
         [](SceneFixture& s, std::vector<std::string>& log) {
             GameObject& o = s.scene->createObject("o");
             GameObject& child = s.scene->createObject("child", &o);
             auto& m = o.addComponent<Meddler>(log, "m");
             m.onDestroyDo = [&child](Meddler&) { child.setParent(nullptr); };
             s.scene->destroy(o);
         },
         "an object was moved into or out of a tree while it is being removed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(
            {
                SceneFixture s;
                std::vector<std::string> log;
                c.arrange(s, log);
                s.frame();
            },
            c.message);

        SceneFixture s;
        std::vector<std::string> log;
        s.scene->setWalkGuard(WalkGuard::Defer);
        c.arrange(s, log);
        s.frame();
        s.frame();
        s.frame();
        EXPECT_EQ(s.recorder->count(std::string("refused: ") + c.message), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "late.awake"), 0);
        EXPECT_EQ(s.scene->findByName("o") != nullptr,
                  std::string_view(c.name) == "tick from update");
        EXPECT_EQ(s.scene->findByName("late"), nullptr) << "the orphan goes a frame later";
    }
}

}  // namespace
}  // namespace laga
