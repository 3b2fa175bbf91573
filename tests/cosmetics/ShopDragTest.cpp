// Turning the shown item of a shop by dragging, on the real menu.
#include <gtest/gtest.h>

#include <cmath>

#include "content/GameContent.h"
#include "cosmetics/TokoSenjata.h"
#include "cosmetics/Toko_Sarung.h"
#include "foundation/Platform.h"
#include "platform/app/Game.h"
#include "platform/input/Input.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/ui/Button.h"

namespace laga {
namespace {

// Loads the menu scene with an in-memory profile and an input object that the tests drive
// directly. Time advances only through `frame()`, so a test knows exactly how many frames separate
// two readings.
struct Menu : ::testing::Test {
    void SetUp() override {
        Platform::resetForNewProcess();
        registerGameContent(content);
        game = std::make_unique<Game>(content, GameSettings{.seed = 3, .openLinks = false});
        // The profile and the input are provided before the scene is loaded, so that its
        // components find them from their first frame.
        game->services().provide<ProfileStore>(&store);
        game->services().provide<Input>(&input);
        ASSERT_TRUE(game->loadSceneNow("Menu"));
        frame();
    }
    void TearDown() override {
        // The game was given pointers to `store` and `input`, so it is destroyed first, while both
        // are still alive.
        game.reset();
        Platform::resetForNewProcess();
    }
    void frame() {
        // The tick comes before `endFrame()`, so input set before this call is there for the game
        // to read. The other order would close the input frame too early.
        game->tick(kDt);
        input.endFrame();
    }
    GameObject& find(const char* path) {
        GameObject* o = game->scene()->findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    void click(const char* path) {
        ASSERT_TRUE(find(path).getComponent<Button>()->click()) << path;
        frame();
    }
    /// Degrees the object turned about the vertical axis during one frame.
    float turnOfOneFrame(GameObject& o) {
        // Comparing the forward vector before and after measures the heading itself, whatever way
        // the component applies the rotation.
        const Vec3 before = o.transform().forward();
        frame();
        const Vec3 after = o.transform().forward();
        float d = (std::atan2(after.x, after.z) - std::atan2(before.x, before.z)) * 57.29578f;
        // Brings the difference back to the short way round: from 179 to -179 degrees the raw
        // result is -358, which becomes 2.
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        return d;
    }

    static constexpr float kDt = 0.1f;
    ContentRegistry content;
    MemoryProfileStore store;
    Input input;
    std::unique_ptr<Game> game;
};

TEST_F(Menu, DraggingTurnsThePreviewAgainstTheAutomaticTurnAndReleaseResumesIt) {
    click("MenuCanvas/Toko");
    auto* shop = game->scene()->findInstance<Toko_Sarung>();
    ASSERT_NE(shop, nullptr);
    GameObject& shown = *shop->skins[0];
    // The preview turns 20 degrees a second by itself, so one frame of 0.1 s gives 2 degrees.
    const float autoTurn = 20 * kDt;
    struct Step {
        const char* what;
        bool press, release;
        float mouseX;  // "Mouse X" this frame
        float turn;    // degrees about the vertical axis
    };
    // A drag gives -5 degrees per unit of "Mouse X" in place of the automatic turn, not on top of
    // it: 1 gives -5 and -2 gives 10. The steps run in order on one shop, so the button stays held
    // from the second step until the release. There a movement of 4 would give -20 if it still
    // counted.
    const Step steps[] = {
        {"not dragging", false, false, 3, autoTurn},
        {"pressed, pointer right", true, false, 1, -5},
        {"held, pointer left", false, false, -2, 10},
        {"held still: no automatic turn", false, false, 0, 0},
        {"released: turns by itself in that frame", false, true, 4, autoTurn},
        {"after release", false, false, 4, autoTurn},
    };
    for (const Step& s : steps) {
        if (s.press) input.mouseButtonDown(0);
        if (s.release) input.mouseButtonUp(0);
        input.setMouseAxes(s.mouseX, 0);
        EXPECT_NEAR(turnOfOneFrame(shown), s.turn, 1e-3f) << s.what;
    }
    EXPECT_FALSE(shop->isDragging);
}

TEST_F(Menu, TheWeaponPreviewStaysStill) {
    click("MenuCanvas/Toko");
    // The shop button opens the sarong panel, so the weapon tab is reached through that panel's
    // path.
    click("MenuCanvas/TokoSarung/Side/TabSenjata");
    auto* shop = game->scene()->findInstance<TokoSenjata>();
    ASSERT_NE(shop, nullptr);
    GameObject& shown = *shop->senjata[0];
    EXPECT_TRUE(shown.activeInHierarchy());
    // Exact zero is right here: an untouched transform gives the same forward vector twice.
    EXPECT_EQ(turnOfOneFrame(shown), 0);
    input.mouseButtonDown(0);
    input.setMouseAxes(2, 0);
    EXPECT_EQ(turnOfOneFrame(shown), 0);
}

}  // namespace
}  // namespace laga
