// The OpenGL backend end to end: a small scene drawn into a hidden window and read back.
// Skipped where no window can be opened (no display, no OpenGL 3.3).

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/Screenshot.h"
#include "platform/render/gl/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneFixture.h"

namespace laga {
namespace {

// Draws a small scene through the real window and renderer and judges the result by pixels read
// back or by input state. Each test gets a fresh fixture: a hidden window, a renderer tied to it,
// one settings object shared by renderer and scene, and the ground, box and camera. Picture tests
// change the settings, render until the textures are ready and compare images by colour or
// brightness. Interface tests push SDL events into the queue and run whole frames, then check that
// a widget took the input and the game did not, or the reverse.
class WindowedRender : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        // The OpenGL driver keeps a few small allocations until the process ends, in a module
        // it has unloaded by then; don't count what is allocated while a window is open.
        __lsan_disable();
        // Remembered because GoogleTest runs TearDown even after a skip or a fatal failure in
        // SetUp, and each disable call needs its matching enable.
        lsanDisabled = true;
#endif
        auto opened =
            gl::Window::open({.title = "test", .width = 320, .height = 240, .hidden = true});
        // Having no window is a property of the machine, so it skips the test. Once a window is
        // open, a renderer that can't be created is a failure.
        if (!opened) GTEST_SKIP() << "no window: " << opened.error();
        window = std::move(*opened);
        auto created = gl::Renderer::create(*window);
        ASSERT_TRUE(created) << created.error();
        renderer = std::move(*created);
        // The renderer and the scene's services get the same object, so a test changes the picture
        // just by calling setters on it.
        renderer->setSettings(&settings);
        f.services.provide(&settings);
        buildScene();
    }

    void TearDown() override {
        // The renderer was created on this window, so it goes while the window still exists. After
        // a skip both pointers are empty and the resets do nothing.
        renderer.reset();
        window.reset();
#if defined(__SANITIZE_ADDRESS__)
        if (lsanDisabled) __lsan_enable();
#endif
    }

    /// A red box on a checked ground under a blue sky, seen from the front.
    void buildScene() {
        Scene& s = *f.scene;
        // Down, a little to the right and away from the camera, which stands at negative z.
        s.system<RenderEnvironment>().sun.direction = {0.3f, -0.8f, 0.5f};
        s.build([&] {
            GameObject& ground = s.createObject("Ground");
            ground.addComponent<MeshRenderer>(share(meshes::plane(40, 40, 4, 4), "ground"),
                                              makeMaterial({.name = "check",
                                                            .baseColor = {0.9f, 0.9f, 0.85f, 1},
                                                            .pattern = Pattern::Plaid,
                                                            .patternColor = {0.1f, 0.1f, 0.1f, 1},
                                                            .accentColor = {0.1f, 0.1f, 0.1f, 1},
                                                            .patternScale = 0.2f}));
            box = &s.createObject("Box");
            // The box is 2 high and placed by its centre, so at y = 1 it stands on the ground.
            box->transform().localPosition = {0, 1, 0};
            box->addComponent<MeshRenderer>(
                share(meshes::box({1.6f, 2, 1.6f}), "box"),
                makeMaterial({.name = "red", .baseColor = {0.85f, 0.1f, 0.08f, 1}}));
            GameObject& cam = s.createObject("Camera");
            cam.addComponent<Camera>();
            cam.transform().localPosition = {0, 2.5f, -6};
            // Looks down by 1.7 over a distance of 6, about 16 degrees, which leaves sky at the
            // top of the image and ground at the bottom.
            cam.transform().lookAt({0, 0.8f, 0});
        });
    }

    /// Draws until every texture is painted, then reads the frame back.
    TextureImage render() {
        // Runs at least four frames even if nothing is pending at first. With textures still
        // pending, it gives up after 400 rounds, at least two seconds of delay, and the frame is
        // read as it is.
        for (int i = 0; i < 400; ++i) {
            f.frame(1.0f / 60.0f);
            renderer->draw(f.scene.get());
            if (i > 2 && renderer->texturesPending() == 0) break;
            SDL_Delay(5);
        }
        renderer->draw(f.scene.get());
        // Read before present, because the back buffer's contents are undefined once the buffers
        // are swapped.
        TextureImage img = gl::readFramebuffer(window->drawableSize());
        window->present();
        return img;
    }

    test::SceneFixture f;
    // Declared before the renderer, which holds a pointer to it, so it is destroyed later.
    RenderSettings settings;
    std::unique_ptr<gl::Window> window;
    std::unique_ptr<gl::Renderer> renderer;
    GameObject* box = nullptr;
    bool lsanDisabled = false;
};

// Plain mean of the channels, without weighting: the box's base colour (0.85, 0.1, 0.08) gives
// about 0.34.
float brightness(Color c) {
    return (c.r + c.g + c.b) / 3;
}

TEST_F(WindowedRender, DrawsTheSceneSkyAndBoxWhereTheCameraSeesThem) {
    settings.setQualityLevel(3, true);
    const TextureImage img = render();
    ASSERT_EQ(img.width, window->drawableSize().width);
    const Color centre = img.pixel(img.width / 2, img.height / 2);
    EXPECT_GT(centre.r, 0.4f) << "the red box fills the middle";
    EXPECT_LT(centre.g, 0.3f);
    // Row 0 is the top of the image, so y = 3 lies in the sky and height - 8 near the lower edge.
    const Color sky = img.pixel(img.width / 2, 3);
    EXPECT_GT(sky.b, sky.r) << "blue sky at the top";
    EXPECT_GT(sky.b, 0.5f);
    // The checked ground shows both of its colours below the box.
    float lo = 1, hi = 0;
    for (int x = 0; x < img.width; x += 2) {
        const float b = brightness(img.pixel(x, img.height - 8));
        lo = std::min(lo, b), hi = std::max(hi, b);
    }
    EXPECT_GT(hi - lo, 0.3f);
    EXPECT_GT(renderer->stats().drawCalls, 2);
    // The box alone has 12 triangles, so a higher count means that something else was drawn too.
    EXPECT_GT(renderer->stats().triangles, 12);
}

TEST_F(WindowedRender, ShadowsFollowTheQualityLevelAndTheMipLimitBlursTextures) {
    // The sun shines toward +z, so the box's shadow falls on the ground behind it on the far
    // side; look at the ground just right of the box's base, in the lit or shaded strip.
    settings.setQualityLevel(2, true);
    const TextureImage noShadows = render();
    settings.setQualityLevel(4, true);
    const TextureImage shadows = render();
    // Keeps the largest drop in brightness at any sampled pixel. Starting from 0 ignores pixels
    // that got brighter, and a single sample falling from 0.7 to 0.4 is enough to pass.
    float darker = 0;
    for (int y = shadows.height / 2; y < shadows.height; y += 4)
        for (int x = 0; x < shadows.width; x += 4)
            darker = std::max(darker,
                              brightness(noShadows.pixel(x, y)) - brightness(shadows.pixel(x, y)));
    EXPECT_GT(darker, 0.2f) << "quality 4 casts the box's shadow, quality 2 does not";
    EXPECT_EQ(renderer->stats().samples, 4);

    // Skipping three mip levels smears the weave of the near ground (its checks are large, so
    // the full-size texture is magnified there).
    settings.setQualityLevel(3, true);
    const TextureImage sharp = render();
    settings.setGlobalTextureMipmapLimit(3);
    const TextureImage blurred = render();
    // Detail: the mean step between neighbouring pixels over the lower half (the ground).
    auto detail = [](const TextureImage& img) {
        // The last column is left out because it has no right-hand neighbour; n counts the pairs
        // actually compared.
        float sum = 0;
        int n = 0;
        for (int y = img.height / 2; y < img.height; ++y)
            for (int x = 0; x + 1 < img.width; ++x, ++n)
                sum += std::abs(brightness(img.pixel(x, y)) - brightness(img.pixel(x + 1, y)));
        return sum / static_cast<float>(n);
    };
    EXPECT_LT(detail(blurred), detail(sharp) * 0.8f);
}

TEST_F(WindowedRender, ScreenButtonsTakeClicksAndKeepThemFromTheGame) {
    int clicks = 0;
    f.scene->build([&] {
        GameObject& hud = f.scene->createObject("Hud");
        hud.addComponent<Canvas>();
        GameObject& b = f.scene->createObject("Button", &hud);
        auto& rt = b.addComponent<RectTransform>();
        rt.sizeDelta = {300, 200};  // centred
        b.addComponent<Panel>().color = {0.2f, 0.6f, 0.2f, 1};
        b.addComponent<Button>().onClick.addListener([&] { ++clicks; });
    });
    Input input;
    // Mouse events carry window coordinates, which can differ from drawable pixels on high-density
    // displays, so the window size is used here.
    const gl::Size size = window->windowSize();
    auto mouse = [&](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            // The id marks the event as belonging to this window, as a real one would be.
            e.motion.windowID = SDL_GetWindowID(window->sdlWindow());
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.windowID = SDL_GetWindowID(window->sdlWindow());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x, e.button.y = y;
        }
        SDL_PushEvent(&e);
    };
    // Events are pumped first so that the scene handles them in the same frame. Input is closed
    // off last, so the checks after a frame see whether the button is still held, not whether it
    // was just pressed.
    auto frame = [&] {
        window->pumpEvents(&input);
        f.frame();
        renderer->draw(f.scene.get());
        window->present();
        input.endFrame();
    };
    mouse(SDL_MOUSEMOTION, size.width / 2, size.height / 2);
    frame();
    frame();
    mouse(SDL_MOUSEBUTTONDOWN, size.width / 2, size.height / 2);
    frame();
    EXPECT_FALSE(input.getMouseButton(0)) << "a press on a button is not an attack";
    mouse(SDL_MOUSEBUTTONUP, size.width / 2, size.height / 2);
    frame();
    // Press and release fall in separate frames, and together they must count as one click.
    EXPECT_EQ(clicks, 1);

    // Off the button, the press reaches the game and clicks nothing.
    mouse(SDL_MOUSEMOTION, 4, 4);
    frame();
    frame();
    mouse(SDL_MOUSEBUTTONDOWN, 4, 4);
    frame();
    // Same press as before, but with no widget under the pointer, which shows that the earlier
    // false came from the button and not from lost events.
    EXPECT_TRUE(input.getMouseButton(0));
    mouse(SDL_MOUSEBUTTONUP, 4, 4);
    frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowedRender, TypingIntoAFieldReachesItAndNotTheGame) {
    InputField* field = nullptr;
    int changes = 0;
    f.scene->build([&] {
        GameObject& hud = f.scene->createObject("Hud");
        hud.addComponent<Canvas>();
        GameObject& o = f.scene->createObject("Name", &hud);
        o.addComponent<RectTransform>().sizeDelta = {600, 120};
        field = &o.addComponent<InputField>();
        field->characterLimit = 5;
        field->onValueChanged.addListener([&](const std::string&) { ++changes; });
    });
    Input input;
    const gl::Size size = window->windowSize();
    const Uint32 id = SDL_GetWindowID(window->sdlWindow());
    auto push = [&](SDL_Event e) { SDL_PushEvent(&e); };
    auto frame = [&] {
        window->pumpEvents(&input);
        f.frame();
        renderer->draw(f.scene.get());
        window->present();
        input.endFrame();
    };
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = id;
    e.motion.x = size.width / 2, e.motion.y = size.height / 2;
    push(e);
    frame();
    // Clicks the field to give it the focus before typing, with a frame after each half of the
    // click.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        e = {};
        e.type = type;
        e.button.windowID = id;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = size.width / 2, e.button.y = size.height / 2;
        push(e);
        frame();
    }
    frame();
    // SDL_Event is a union, so it is cleared before each reuse to keep the previous event's bytes
    // out of the new one. Pushing copies the event into SDL's queue, which makes reusing the
    // variable possible.
    e = {};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = id;
    // Seven characters against a limit of 5, so the last two must be dropped.
    std::snprintf(e.text.text, sizeof(e.text.text), "%s", "Wayang!");
    push(e);
    e = {};
    // Typing a letter normally sends a key press as well as text, so both are queued for the same
    // frame.
    e.type = SDL_KEYDOWN;
    e.key.windowID = id;
    e.key.keysym.scancode = SDL_SCANCODE_W;
    e.key.keysym.sym = SDLK_w;
    push(e);
    frame();
    frame();
    EXPECT_EQ(field->text(), "Wayan") << "typed text, cut at the field's limit";
    // Only a lower bound, so the test doesn't depend on whether the field reports once per event
    // or once per character.
    EXPECT_GE(changes, 1);
    // No key-up is pushed, so a W that had reached the game would still read as held here.
    EXPECT_FALSE(input.getKey(Key::W)) << "keys typed into a field don't move the player";
}

}  // namespace
}  // namespace laga
