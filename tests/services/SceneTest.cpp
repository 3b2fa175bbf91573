// Scene changes, links and quit from menu buttons, through the real game host.
#include <gtest/gtest.h>

#include <memory>

#include "platform/app/Game.h"
#include "platform/ui/Button.h"
#include "services/Scene.h"

namespace laga {
namespace {

/// A game with the scenes "Menu" (a `Scene` component and a button bound to `Relog`) and
/// "Offline"; there is no scene "Game".
struct Host {
    // The recorder is attached before the menu loads, so messages from loading are caught too. The
    // one tick lets the menu run a frame before a test presses anything.
    Host() {
        content.addScene("Menu", [](laga::Scene& s) {
            GameObject& o = s.createObject("Navigation");
            // Two types share the name: laga::Scene is the container of objects, game::Scene the
            // menu's navigation component, hence the qualified names.
            auto& nav = o.addComponent<game::Scene>();
            o.addComponent<Button>().onClick.addMethodCall(nav, "Relog");
        });
        content.addScene("Offline", [](laga::Scene& s) { s.createObject("Village"); });
        game.log().addSink(recorder);
        game.loadSceneNow("Menu");
        game.tick(1.0f / 60);
    }
    // Valid only while "Menu" is the current scene; "Offline" has no such component, and the null
    // result would be dereferenced.
    game::Scene& nav() { return *game.scene()->findInstance<game::Scene>(); }
    void call(std::string_view method, std::string arg) {
        const Value v = std::move(arg);
        // Calls the method by name with a string argument. A failed ASSERT leaves only this
        // helper, and the test itself goes on.
        ASSERT_TRUE(nav().callMethod(method, std::span(&v, 1)));
    }

    // Declared before the game that is built on it, so it is also destroyed after it.
    ContentRegistry content;
    Game game{content, GameSettings{.openLinks = false}};
    std::shared_ptr<LogRecorder> recorder = std::make_shared<LogRecorder>();
};

TEST(SceneNavigation, RelogToTheUnregisteredGameSceneKeepsTheMenuRunning) {
    Host h;
    laga::Scene* menu = h.game.scene();
    ASSERT_TRUE(menu->findInstance<Button>()->click());
    h.game.tick(1.0f / 60);
    EXPECT_EQ(h.game.scene(), menu) << "the current scene is not torn down";
    EXPECT_EQ(h.recorder->count("no scene called \"Game\" is registered"), 1);
    for (int i = 0; i < 3; ++i) h.game.tick(1.0f / 60);
    EXPECT_EQ(h.recorder->count("no scene called \"Game\" is registered"), 1) << "not retried";
    EXPECT_EQ(h.game.scene()->name(), "Menu");
}

TEST(SceneNavigation, OpenSceneReplacesTheSceneAfterTheFrame) {
    Host h;
    h.call("OpenScene", "Offline");
    // The request alone changes nothing; the swap happens in the next tick, so code still running
    // in the old scene can finish.
    EXPECT_EQ(h.game.scene()->name(), "Menu");
    h.game.tick(1.0f / 60);
    EXPECT_EQ(h.game.scene()->name(), "Offline");
}

TEST(SceneNavigation, OpenUrlGoesThroughTheAppWhichRefusesAFileAddress) {
    Host h;
    h.call("OpenUrl", "file:///etc/passwd");
    h.call("OpenUrl", "https://example.org/kampung");
    // Refused addresses are listed as well, so this list shows what was asked for, and only the
    // log tells what was refused.
    EXPECT_EQ(h.game.linksRequested(),
              (std::vector<std::string>{"file:///etc/passwd", "https://example.org/kampung"}));
    EXPECT_TRUE(h.recorder->contains(
        "refused to open \"file:///etc/passwd\": only http and https addresses are opened"));
    EXPECT_TRUE(h.recorder->contains("open link https://example.org/kampung"));
}

TEST(SceneNavigation, ExitAsksTheGameToQuit) {
    Host h;
    h.nav().Exit();
    EXPECT_TRUE(h.game.quitRequested());
}

}  // namespace
}  // namespace laga
