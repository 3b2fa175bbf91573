// The engine contract: frame order, lifecycle, removal and lookups.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/SceneFixture.h"

namespace laga {
namespace {

using test::SceneFixture;

struct Health : Component {
    LAGA_COMPONENT(Health)
public:
    float health = 100;
    // Holds the health found on waking, which shows whether values were set before or after that
    // moment. It stays -1 until the component wakes.
    float seenAtAwake = -1;
    void awake() override { seenAtAwake = health; }
};

// Where recorders write while a test runs, null otherwise. The fixture's list is destroyed before
// its scene, so TearDown must reset this before the scene's own removal callbacks can run.
std::vector<std::string>* gCalls = nullptr;

/// Records every callback with its own label.
class Recorder : public Component {
    LAGA_COMPONENT(Recorder)
public:
    explicit Recorder(std::string label = "r") : label(std::move(label)) {}
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update() override {
        note("update");
        // Runs after the note, so whatever the hook causes is logged behind this component's own
        // update.
        if (onUpdate) onUpdate(*this);
    }
    void lateUpdate() override { note("lateUpdate"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void Ping() { note("Ping"); }
    const MethodTable& methods() const override {
        static const MethodTable t = MethodTable().add("Ping", &Recorder::Ping);
        return t;
    }
    void note(const std::string& what) {
        if (gCalls) gCalls->push_back(label + "." + what);
    }
    std::string label;
    std::function<void(Recorder&)> onUpdate;
};

class Early : public Recorder {
    LAGA_COMPONENT(Early)
public:
    using Recorder::Recorder;
    // Lower values wake first. Only waking is affected; starts and updates keep creation order.
    int awakeOrder() const override { return -1; }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls = &calls; }
    void TearDown() override { gCalls = nullptr; }
    SceneFixture f;
    std::vector<std::string> calls;
};

TEST_F(LifecycleTest, BuildWakesTogetherInOrderThenStartsBeforeFirstUpdate) {
    f.scene->build([&] {
        f.scene->createObject("a").addComponent<Recorder>("a");
        f.scene->createObject("p").addComponent<Early>("p");
        EXPECT_TRUE(calls.empty()) << "components wake when the build ends";
    });
    // The second object wakes first because of its awakeOrder, and each component is enabled right
    // after its own awake, before the next one wakes.
    EXPECT_EQ(calls, (std::vector<std::string>{"p.awake", "p.enable", "a.awake", "a.enable"}));
    calls.clear();
    f.frame();
    // Both starts come before the first update, so a component may rely in update on the others
    // having started.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.start", "p.start", "a.update", "p.update",
                                               "a.lateUpdate", "p.lateUpdate"}));
}

// A subclass may add the steps its base lacks, whether it declares itself or not.
struct Regen : Health {
    // Has no LAGA_COMPONENT of its own, so the scene must notice the added update even though the
    // declared base has none.
    void update() override { health += 1; }
};
struct DeclaredRegen : Health {
    LAGA_COMPONENT(DeclaredRegen)
public:
    void lateUpdate() override { health += 1; }
};

TEST_F(LifecycleTest, StepsASubclassAddsToAStepLessBaseRun) {
    auto& plain = f.scene->createObject("a").addComponent<Health>();
    auto& regen = f.scene->createObject("b").addComponent<Regen>();
    auto& declared = f.scene->createObject("c").addComponent<DeclaredRegen>();
    for (int i = 0; i < 3; ++i) f.frame();
    EXPECT_EQ(plain.health, 100);
    // One point for each of the three frames, which also shows that the step runs once per frame
    // and not twice.
    EXPECT_EQ(regen.health, 103);
    EXPECT_EQ(declared.health, 103);
}

TEST_F(LifecycleTest, ComponentMadeDuringUpdateStartsNextFrame) {
    auto& a = f.scene->createObject("a").addComponent<Recorder>("a");
    bool spawned = false;
    // Spawns once only; without the flag every update would add another component.
    a.onUpdate = [&](Recorder&) {
        if (spawned) return;
        spawned = true;
        f.scene->createObject("b").addComponent<Recorder>("b");
    };
    f.frame();
    calls.clear();
    f.frame();
    // Seeing b.start here proves that b was not started in the frame that made it. Its start comes
    // before every update of this frame, including that of the older component.
    EXPECT_EQ(calls, (std::vector<std::string>{"b.start", "a.update", "b.update", "a.lateUpdate",
                                               "b.lateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
    GameObject* o = nullptr;
    f.scene->build([&] {
        o = &f.scene->createObject("cam");
        o->addComponent<Recorder>("c");
        // Switched off before the build ends, so the component does not wake with the others and
        // has logged nothing so far.
        o->setActive(false);
    });
    f.frame();
    EXPECT_TRUE(calls.empty());
    o->setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.awake", "c.enable"}));
    f.frame();
    // The list was not cleared, so entries 0 and 1 are the awake and enable from the activation,
    // and the start follows in the next frame.
    EXPECT_EQ(calls.at(2), "c.start");
}

TEST_F(LifecycleTest, InactiveObjectMovedIntoALaterBuildWakesWithItsComponents) {
    // Made inactive outside any build (a part kept ready ahead of need), then moved under an
    // object of a build: it wakes at the build's end, in the build's order, and starts.
    auto& shelf = f.scene->createObject("shelf");
    // An inactive parent keeps a part made below it asleep, even though the part itself is active.
    shelf.setActive(false);
    GameObject& part = f.scene->createObject("part", &shelf);
    part.addComponent<Recorder>("part");
    f.frame();
    EXPECT_TRUE(calls.empty());
    f.scene->build([&] {
        GameObject& root = f.scene->createObject("root");
        root.addComponent<Recorder>("root");
        // The part was made before root but must wake after it, and before the sibling added
        // later: waking follows its new place under root, not its age.
        part.setParent(&root);
        f.scene->createObject("after", &root).addComponent<Recorder>("after");
        EXPECT_TRUE(calls.empty()) << "components wake when the build ends";
    });
    EXPECT_EQ(calls, (std::vector<std::string>{"root.awake", "root.enable", "part.awake",
                                               "part.enable", "after.awake", "after.enable"}));
    calls.clear();
    f.frame();
    const auto started = std::find(calls.begin(), calls.end(), "part.start");
    // Checked first, because with no start in the list the comparison below would mean nothing.
    EXPECT_NE(started, calls.end());
    EXPECT_LT(started, std::find(calls.begin(), calls.end(), "part.update"));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateButKeepsObjectRunning) {
    auto& r = f.scene->createObject("a").addComponent<Recorder>("a");
    f.frame();
    r.setEnabled(false);
    // Removes the disable line, so an empty list after the frame means neither update nor
    // lateUpdate ran.
    calls.clear();
    f.frame();
    EXPECT_TRUE(calls.empty());
    r.setEnabled(true);
    // Enabling calls back at once, without waiting for a frame, and does not wake the component a
    // second time.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.enable"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildren) {
    auto& parent = f.scene->createObject("p");
    auto& child = f.scene->createObject("c", &parent);
    child.addComponent<Recorder>("c");
    f.frame();
    calls.clear();
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child is told inside the setActive call on its parent, before any frame runs.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.disable"}));
    f.frame();
    // The one disable line is still the only entry: the child got no steps, and the frame did not
    // report the change again.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(LifecycleTest, RemovalWaitsForTheEndOfTheFrameAndTakesChildren) {
    auto& parent = f.scene->createObject("p");
    auto& child = f.scene->createObject("c", &parent);
    child.addComponent<Recorder>("c");
    auto& other = f.scene->createObject("o").addComponent<Recorder>("o");
    // A Ref turns false when its object goes. The plain reference above dangles after the removal
    // and must not be used then.
    Ref<GameObject> childRef = child.ref();
    f.frame();
    // The request comes in the middle of the update step, after the child's own update.
    other.onUpdate = [&](Recorder&) { f.scene->destroy(parent); };
    calls.clear();
    f.frame();
    // The child still gets its late step in the frame of the removal.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.update", "o.update", "c.lateUpdate",
                                               "o.lateUpdate", "c.disable", "c.destroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_EQ(f.scene->findByName("c"), nullptr);
    EXPECT_EQ(f.scene->findInstance<Recorder>(), &other);
}

TEST_F(LifecycleTest, LookupsByTypeAndTag) {
    auto& a = f.scene->createObject("a");
    a.setTag("Enemy");
    auto& b = f.scene->createObject("b");
    b.setTag("Enemy");
    auto& c = f.scene->createObject("c");
    c.setTag("Player");
    auto& r1 = b.addComponent<Recorder>("1");
    c.addComponent<Recorder>("2");
    // Two objects carry the tag; the single lookup returns the one created first.
    EXPECT_EQ(f.scene->findWithTag("Enemy"), &a);
    EXPECT_EQ(f.scene->findAllWithTag("Enemy"), (std::vector<GameObject*>{&a, &b}));
    EXPECT_EQ(f.scene->findInstance<Recorder>(), &r1);
    a.setActive(false);
    EXPECT_EQ(f.scene->findWithTag("Enemy"), &b) << "inactive objects are not found by tag";
    EXPECT_EQ(f.scene->findWithTag("Nobody"), nullptr);
}

TEST_F(LifecycleTest, LookupsByTypeFollowComponentsThatComeAndGo) {
    // Once a type was looked up, components made or removed later still show in creation
    // order, and only under their own type.
    auto& first = f.scene->createObject("first").addComponent<Recorder>("1");
    EXPECT_EQ(f.scene->findAll<Recorder>(), (std::vector<Recorder*>{&first}));
    // This lookup finds nothing while no Health exists. The empty answer must not stick once one
    // is added.
    EXPECT_TRUE(f.scene->findAll<Health>().empty());
    auto& second = f.scene->createObject("second").addComponent<Recorder>("2");
    auto& health = first.gameObject().addComponent<Health>();
    EXPECT_EQ(f.scene->findAll<Recorder>(), (std::vector<Recorder*>{&first, &second}));
    EXPECT_EQ(f.scene->findAll<Health>(), (std::vector<Health*>{&health}));
    f.scene->destroy(first.gameObject());
    // Removal takes effect at the end of a frame. Both components on the first object then have to
    // leave their lists.
    f.frame();
    EXPECT_EQ(f.scene->findAll<Recorder>(), (std::vector<Recorder*>{&second}));
    EXPECT_TRUE(f.scene->findAll<Health>().empty());
    auto& third = f.scene->createObject("third").addComponent<Recorder>("3");
    EXPECT_EQ(f.scene->findAll<Recorder>(), (std::vector<Recorder*>{&second, &third}));
}

TEST_F(LifecycleTest, TemplateCopyStartsWithTemplateValuesThenRunsCreation) {
    f.content.addTemplate("Fighter", [](Scene& s) -> GameObject& {
        auto& root = s.createObject("Fighter");
        // Set after the component was added, so a copy that woke with the default would see 100
        // instead of 40.
        root.addComponent<Health>().health = 40;
        s.createObject("Weapon", &root);
        return root;
    });
    GameObject* copy = f.scene->instantiate("Fighter", {1, 2, 3});
    ASSERT_NE(copy, nullptr);
    // The template's value was in place before awake ran on the copy.
    EXPECT_EQ(copy->getComponent<Health>()->seenAtAwake, 40);
    EXPECT_EQ(copy->transform().position(), (Vec3{1, 2, 3}));
    ASSERT_EQ(copy->children().size(), 1u);
    // The weapon has no offset from its parent, so its world position equals the one given to the
    // root.
    EXPECT_EQ(copy->children()[0]->transform().position(), (Vec3{1, 2, 3}));
    // An unknown name gives null and one log line, so callers have to check the result.
    EXPECT_EQ(f.scene->instantiate("Nope", {}), nullptr);
    EXPECT_TRUE(f.recorder->contains("no template called \"Nope\" is registered"));
}

TEST_F(LifecycleTest, TransformHierarchyComposesPositionRotationAndScale) {
    auto& parent = f.scene->createObject("p");
    auto& child = f.scene->createObject("c", &parent);
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localRotation = Quat::euler(0, 90);
    parent.transform().localScale = {2, 2, 2};
    child.transform().localPosition = {0, 0, 1};
    // Scale comes first, then rotation, then position: (0, 0, 1) grows to (0, 0, 2), the 90 degree
    // yaw turns it to (2, 0, 0), and the parent's 10 makes x 12.
    const Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 12, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
    // The way back from world to local: 5 above the parent, divided by its scale of 2, is a local
    // y of 2.5. The yaw leaves y as it is.
    child.transform().setPosition({10, 5, 0});
    EXPECT_NEAR(child.transform().localPosition.y, 2.5f, 1e-5);
    // The child has no rotation of its own; it faces +x through the parent's yaw.
    EXPECT_NEAR(child.transform().forward().x, 1, 1e-5);
    // With no parent the local values are the world values, so they have to be worked out again:
    // keeping the local y of 2.5 would drop the object from 5 to 2.5.
    child.setParent(nullptr);
    EXPECT_NEAR(child.transform().position().y, 5, 1e-5) << "re-parenting keeps the world pose";
}

}  // namespace
}  // namespace laga
