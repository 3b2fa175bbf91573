// The menu and the village drawn in a real window (under a virtual display in the test
// command): the images are not blank, and the heads-up display and the figures are in them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "content/GameContent.h"
#include "cosmetics/TokoSenjata.h"
#include "cosmetics/Toko_Sarung.h"
#include "foundation/Platform.h"
#include "platform/app/Game.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/Screenshot.h"
#include "platform/render/gl/Window.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/ui/Button.h"

namespace laga {
namespace {

/// A window, a renderer and the game, or a skip without a display.
struct Shot : ::testing::Test {
    void SetUp() override {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display; the test command runs these under xvfb-run";
        auto opened = gl::Window::open(gl::WindowOptions{.width = 640, .height = 360});
        if (!opened) GTEST_SKIP() << "no window: " << opened.error();
        window = std::move(*opened);
        auto created = gl::Renderer::create(*window);
        ASSERT_TRUE(created) << created.error();
        renderer = std::move(*created);
        Platform::resetForNewProcess();
        registerGameContent(content);
        game = std::make_unique<Game>(content, GameSettings{.seed = 3, .openLinks = false});
        game->services().provide<ProfileStore>(&store);
        game->services().provide<Input>(&input);
    }
    void TearDown() override {
        game.reset();
        Platform::resetForNewProcess();
    }
    /// Runs `seconds` of game and returns the last frame.
    TextureImage run(float seconds) {
        for (int i = 0; i < std::lround(seconds * 30); ++i) {
            window->pumpEvents(&input);
            game->tick(1.0f / 30);
            renderer->draw(game->scene());
            input.endFrame();
        }
        // Textures are painted over a few frames; wait for them.
        for (int i = 0; i < 120 && renderer->texturesPending() > 0; ++i)
            renderer->draw(game->scene());
        renderer->draw(game->scene());
        return gl::readFramebuffer(window->drawableSize());
    }
    TextureImage redraw() {
        renderer->draw(game->scene());
        return gl::readFramebuffer(window->drawableSize());
    }

    ContentRegistry content;
    MemoryProfileStore store;
    Input input;
    std::unique_ptr<gl::Window> window;
    std::unique_ptr<gl::Renderer> renderer;
    std::unique_ptr<Game> game;
};

/// Standard deviation of the pixels' brightness: near 0 for a blank image.
double spread(const TextureImage& img) {
    double sum = 0, sq = 0;
    const std::size_t n = static_cast<std::size_t>(img.width) * img.height;
    for (std::size_t i = 0; i < n; ++i) {
        const double v = (img.rgba[4 * i] + img.rgba[4 * i + 1] + img.rgba[4 * i + 2]) / 3.0;
        sum += v;
        sq += v * v;
    }
    const double mean = sum / n;
    return std::sqrt(sq / n - mean * mean);
}

/// Share of pixels inside the fractions [x0, x1) × [y0, y1) of the image (y from the top) that
/// differ noticeably between two images.
double changed(const TextureImage& a, const TextureImage& b, double x0, double y0, double x1,
               double y1) {
    int differing = 0, total = 0;
    for (int y = static_cast<int>(y0 * a.height); y < static_cast<int>(y1 * a.height); ++y)
        for (int x = static_cast<int>(x0 * a.width); x < static_cast<int>(x1 * a.width); ++x) {
            const std::size_t i = 4 * (static_cast<std::size_t>(y) * a.width + x);
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
            differing += d > 30;
            ++total;
        }
    return total ? static_cast<double>(differing) / total : 0;
}

void setActiveAll(Scene& scene, std::string_view name, bool active) {
    for (GameObject* o : scene.objects())
        if (o->name() == name) o->setActive(active);
}

TEST_F(Shot, MenuIsDrawnWithItsWidgets) {
    ASSERT_TRUE(game->loadSceneNow("Menu"));
    const auto menu = run(0.5f);
    ASSERT_FALSE(menu.empty());
    EXPECT_GT(spread(menu), 20) << "not blank";
    setActiveAll(*game->scene(), "MenuCanvas", false);
    const auto bare = redraw();
    EXPECT_GT(changed(menu, bare, 0, 0, 1, 1), 0.2)
        << "the widgets cover a good part of the screen";
}

TEST_F(Shot, VillageShowsTheHudAndTheFigures) {
    ASSERT_TRUE(game->loadSceneNow("Offline"));
    const auto village = run(1.0f);
    EXPECT_GT(spread(village), 20) << "not blank";
    setActiveAll(*game->scene(), "HUD", false);
    const auto noHud = redraw();
    EXPECT_GT(changed(village, noHud, 0, 0, 0.3, 0.17), 0.3)
        << "the wallet and health bar, top left";
    setActiveAll(*game->scene(), "HUD", true);
    setActiveAll(*game->scene(), "Figure", false);
    const auto noFigures = redraw();
    EXPECT_GT(changed(village, noFigures, 0.3, 0.3, 0.7, 0.8), 0.02)
        << "the player and fighters near it";
}

TEST_F(Shot, AnOpenShopShowsItsItemBesideThePanel) {
    ASSERT_TRUE(game->loadSceneNow("Menu"));
    run(0.2f);
    ASSERT_TRUE(game->scene()->findByPath("MenuCanvas/Toko")->getComponent<Button>()->click());
    const auto sarong = run(0.2f);
    auto* shop = game->scene()->findInstance<Toko_Sarung>();
    ASSERT_NE(shop, nullptr);
    shop->skins[0]->setActive(false);
    EXPECT_GT(changed(sarong, redraw(), 0.45, 0.25, 0.85, 0.95), 0.05)
        << "the sarong stand, right of the panel";
    ASSERT_TRUE(game->scene()
                    ->findByPath("MenuCanvas/TokoSarung/Side/TabSenjata")
                    ->getComponent<Button>()
                    ->click());
    const auto weapon = run(0.2f);
    game->scene()->findInstance<TokoSenjata>()->senjata[0]->setActive(false);
    EXPECT_GT(changed(weapon, redraw(), 0.45, 0.15, 0.85, 0.95), 0.05) << "the weapon rack";
}

}  // namespace
}  // namespace laga
