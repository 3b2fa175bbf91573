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
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/Screenshot.h"
#include "platform/render/gl/Sprites.h"
#include "platform/render/gl/Window.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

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
/// differ between two images by more than `threshold` (summed over red, green and blue).
double changed(const TextureImage& a, const TextureImage& b, double x0, double y0, double x1,
               double y1, int threshold = 30) {
    int differing = 0, total = 0;
    for (int y = static_cast<int>(y0 * a.height); y < static_cast<int>(y1 * a.height); ++y)
        for (int x = static_cast<int>(x0 * a.width); x < static_cast<int>(x1 * a.width); ++x) {
            const std::size_t i = 4 * (static_cast<std::size_t>(y) * a.width + x);
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
            differing += d > threshold;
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

TEST_F(Shot, TheFirstFrameIsThePictureLaterFramesShow) {
    // A floor seen from above under the sky. A renderer's very first frame once came out inside
    // out (its faces culled as back faces): no floor, only sky.
    content.addScene("Floor", [](Scene& scene) {
        GameObject& cam = scene.createObject("Camera");
        cam.transform().setPosition({0, 4, -6});
        cam.transform().lookAt({0, 0, 2});
        cam.addComponent<Camera>();
        scene.createObject("Floor").addComponent<MeshRenderer>(
            share(meshes::plane(60, 60), "floor"),
            makeMaterial({.name = "floor", .baseColor = rgb(60, 150, 60)}));
    });
    ASSERT_TRUE(game->loadSceneNow("Floor"));
    game->tick(1.0f / 30);
    const auto first = redraw();
    const auto later = run(0.1f);
    setActiveAll(*game->scene(), "Floor", false);
    const auto sky = redraw();
    EXPECT_GT(changed(later, sky, 0, 0.6, 1, 1), 0.9) << "the floor fills the lower part";
    EXPECT_LT(changed(first, later, 0, 0, 1, 1), 0.02) << "the first frame shows the same";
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

TEST_F(Shot, AnEnemysTagBetweenTheCameraAndThePlayerDoesNotCoverThePlayer) {
    ASSERT_TRUE(game->loadSceneNow("Offline"));
    run(0.2f);
    Scene& s = *game->scene();
    GameObject* player = s.findWithTag("Player");
    ASSERT_TRUE(player);
    GameObject* fighter = nullptr;
    for (GameObject* e : s.findAllWithTag("Enemy")) {
        if (!fighter && e->name().rfind("Anomaly", 0) != 0)
            fighter = e;
        else
            e->setActive(false);
    }
    ASSERT_TRUE(fighter);
    for (const auto& c : fighter->components())
        if (c->typeName() == "EnemyAI" || c->typeName() == "NavMeshAgent") c->setEnabled(false);
    // Halfway from the player to the camera, a little lower: its tag lands on the player.
    const Vec3 eye = renderer->view().position;
    const Vec3 feet = player->transform().position();
    Vec3 between = feet + (Vec3{eye.x, feet.y, eye.z} - feet) * 0.45f;
    fighter->transform().setPosition(between);
    const auto withTag = run(0.3f);
    GameObject* tag = fighter->findChild("HealthUI");
    ASSERT_TRUE(tag);
    tag->setActive(false);
    const auto withoutTag = redraw();
    // The player's upper body on the screen, from the projected head.
    const gl::ViewSetup& view = renderer->view();
    float w = 1;
    const Vec3 head =
        (view.projection * view.view).transformHomogeneous(feet + Vec3{0, 1.5f, 0}, w);
    const double x = head.x / w * 0.5 + 0.5, y = 1 - (head.y / w * 0.5 + 0.5);
    // A ghost shifts the colours there a little; a tag drawn plainly (a red bar, white letters)
    // would change them a lot.
    const double faint = changed(withTag, withoutTag, x - 0.03, y - 0.05, x + 0.03, y + 0.12);
    const double strong = changed(withTag, withoutTag, x - 0.03, y - 0.05, x + 0.03, y + 0.12, 150);
    EXPECT_GT(faint, 0.01) << "the tag is there, over the player";
    EXPECT_LT(strong, 0.01) << "but only as a faint ghost";
}

TEST_F(Shot, EverySpriteIsDrawnAsAPictureNotAPlainSquare) {
    // One image in the middle of the screen: a plain tinted square, nothing, or a sprite.
    std::string sprite;
    float alpha = 1;
    content.addScene("Sprite", [&](Scene& scene) {
        GameObject& ui = scene.createObject("Canvas");
        ui.addComponent<Canvas>();
        auto& root = ui.addComponent<RectTransform>();
        root.anchorMin = {0, 0};
        root.anchorMax = {1, 1};
        GameObject& icon = scene.createObject("Icon", &ui);
        icon.addComponent<RectTransform>().sizeDelta = {300, 300};
        auto& image = icon.addComponent<Image>();
        image.sprite = sprite;
        image.color = Color{1, 0.8f, 0.2f, alpha};
    });
    auto draw = [&](std::string name, float a) {
        sprite = std::move(name);
        alpha = a;
        EXPECT_TRUE(game->loadSceneNow("Sprite"));
        return run(0.1f);
    };
    const auto nothing = draw("", 0);
    const auto square = draw("no such sprite", 1);
    // The square covers the middle fifth of the screen (150 points of a 640 × 360 window).
    EXPECT_GT(changed(square, nothing, 0.42, 0.37, 0.58, 0.63), 0.95)
        << "an unknown name draws the plain square";
    for (std::string_view name : gl::kSpriteNames) {
        const auto img = draw(std::string(name), 1);
        const double drawn = changed(img, nothing, 0.38, 0.29, 0.62, 0.71);
        const double unlikeSquare = changed(img, square, 0.38, 0.29, 0.62, 0.71);
        EXPECT_GT(drawn, 0.04) << name << " is drawn";
        EXPECT_GT(unlikeSquare, 0.2) << name << " is a shape, not the square";
    }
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
