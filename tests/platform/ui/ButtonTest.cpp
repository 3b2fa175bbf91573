/*
 * Checks which handlers a button click runs, in what order, and what happens when a handler
 * changes the scene under it. The fixture puts the button below a canvas and the target of method
 * calls on a separate object, so either can be removed without the other. Plain listeners and
 * named method calls append to one shared list, and comparing that list shows both the selection
 * and the order. Destroyed objects stay until frame() runs, so several tests click both before and
 * after that step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "support/SceneFixture.h"

namespace laga {
namespace {

/// Records the calls made on it into a shared list.
struct Target : Component {
    LAGA_COMPONENT(Target)
public:
    // Must be set before a method runs, as both dereference it; the fixture points it at its own
    // list.
    std::vector<std::string>* calls = nullptr;
    void Record() { calls->push_back("Record"); }
    void Add(int32_t amount, std::string what) {
        calls->push_back("Add " + std::to_string(amount) + " " + what);
    }
    const MethodTable& methods() const override {
        // Built on the first call and then shared by all targets. The strings are the names that
        // addMethodCall() is given.
        static const MethodTable table =
            MethodTable().add("Record", &Target::Record).add("Add", &Target::Add);
        return table;
    }
};

struct ButtonFixture : test::SceneFixture {
    ButtonFixture() {
        canvas = &scene->createObject("Canvas");
        buttonObject = &scene->createObject("PlayButton", canvas);
        button = &buttonObject->addComponent<Button>();
        target = &scene->createObject("Manager").addComponent<Target>();
        target->calls = &calls;
    }
    void listen(std::string name) {
        // `name` is captured by value because the listener outlives this call.
        button->onClick.addListener([this, name] { calls.push_back(name); });
    }
    GameObject* canvas;
    GameObject* buttonObject;
    Button* button;
    Target* target;
    std::vector<std::string> calls;
};

TEST(Button, ClickRunsHandlersInTheOrderAdded) {
    ButtonFixture f;
    f.listen("first");
    // The argument types are spelled out to match Add(int32_t, std::string).
    ASSERT_TRUE(
        f.button->onClick.addMethodCall(*f.target, "Add", {int32_t{5}, std::string("coin")}));
    ASSERT_TRUE(f.button->onClick.addMethodCall(*f.target, "Record"));
    f.listen("last");
    EXPECT_TRUE(f.button->click());
    EXPECT_EQ(f.calls, (std::vector<std::string>{"first", "Add 5 coin", "Record", "last"}));
    EXPECT_EQ(f.button->onClick.handlerCount(), 4u);
}

TEST(Button, IgnoresClicksWhenNotInteractableInactiveOrDisabled) {
    ButtonFixture f;
    f.listen("clicked");
    // Each obstacle is lifted before the next is set, so every refusal has a single cause.
    f.button->interactable = false;
    EXPECT_FALSE(f.button->click());
    f.button->interactable = true;
    f.canvas->setActive(false);  // inactive through a parent
    EXPECT_FALSE(f.button->click());
    f.canvas->setActive(true);
    f.button->setEnabled(false);
    EXPECT_FALSE(f.button->click());
    EXPECT_TRUE(f.calls.empty());
    f.button->setEnabled(true);
    EXPECT_TRUE(f.button->click());
    EXPECT_EQ(f.calls, (std::vector<std::string>{"clicked"}));
}

TEST(Button, MethodCallOfUnknownNameOrWrongArgumentsIsRefusedWhenAdded) {
    ButtonFixture f;
    ClickEvent& onClick = f.button->onClick;
#ifdef NDEBUG
    EXPECT_FALSE(onClick.addMethodCall(*f.target, "Missing"));
    EXPECT_FALSE(onClick.addMethodCall(*f.target, "Add", {int32_t{5}}));
    EXPECT_FALSE(onClick.addMethodCall(*f.target, "Record", {true}));
    EXPECT_TRUE(f.recorder->contains(
        "click handler: Target has no method \"Missing\"; register it in methods()"));
    EXPECT_EQ(f.recorder->lines.size(), 3u);
#else
    // EXPECT_DEATH runs its statement in a child process, so the parent's event is untouched and
    // the handler count below holds in both builds. With NDEBUG the same three calls return false
    // and log one line each.
    EXPECT_DEATH(onClick.addMethodCall(*f.target, "Missing"), "unregistered method");
    EXPECT_DEATH(onClick.addMethodCall(*f.target, "Add", {int32_t{5}}), "don't fit");
    EXPECT_DEATH(onClick.addMethodCall(*f.target, "Record", {true}), "don't fit");
#endif
    EXPECT_EQ(onClick.handlerCount(), 0u);
}

TEST(Button, RemovedTargetIsSkipped) {
    ButtonFixture f;
    f.button->onClick.addMethodCall(*f.target, "Record");
    f.listen("listener");
    f.scene->destroy(f.target->gameObject());
    EXPECT_TRUE(f.button->click());  // marked but not yet removed: still called
    f.frame();
    EXPECT_TRUE(f.button->click());
    // The first click gives "Record" and "listener"; the second, after the target is gone, only
    // "listener".
    EXPECT_EQ(f.calls, (std::vector<std::string>{"Record", "listener", "listener"}));
}

TEST(Button, HandlerMayRemoveObjectsAndAddHandlers) {
    ButtonFixture f;
    f.button->onClick.addListener([&f] {
        f.scene->destroy(*f.canvas);  // removes the button itself at the end of the frame
        f.button->onClick.addListener([&f] { f.calls.push_back("added"); });
    });
    f.button->onClick.addMethodCall(*f.target, "Record");
    f.button->click();
    EXPECT_EQ(f.calls, (std::vector<std::string>{"Record"}));  // the added one waits
    f.button->click();
    // The second click runs the first listener again, which adds another one, but only the handler
    // added by the first click is due. "added" therefore appears once, not twice.
    EXPECT_EQ(f.calls, (std::vector<std::string>{"Record", "Record", "added"}));
    f.frame();
    // Only the canvas was destroyed; the button goes with it as its child.
    EXPECT_EQ(f.scene->findByName("PlayButton"), nullptr);
}

TEST(Button, HandlerThatUnloadsTheSceneEndsTheClickSafely) {
    ButtonFixture f;
    // This destroys the button whose click is still running, so click() must not touch its members
    // or go on to the next handler. `f.calls` belongs to the fixture and can still be read, while
    // `f.button` dangles from here on.
    f.button->onClick.addListener([&f] { f.scene.reset(); });  // what a scene load does
    f.button->onClick.addListener([&f] { f.calls.push_back("after unload"); });
    f.button->click();
    EXPECT_EQ(f.scene, nullptr);
    EXPECT_TRUE(f.calls.empty());
}

}  // namespace
}  // namespace laga
