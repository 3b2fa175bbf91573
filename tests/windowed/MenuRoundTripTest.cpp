// The game in the same window host as `laga`, driven by window events as a player's mouse and
// keyboard send them: menu → village → pause → menu, again and again; Esc in the menu; the
// pause menu's layout at two screen sizes; typing in an online room's chat.
#include <gtest/gtest.h>

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "WindowedHost.h"
#include "avatar/StatsOffline.h"
#include "content/GameContent.h"
#include "foundation/Platform.h"
#include "foundation/ProfileKeys.h"
#include "platform/app/Game.h"
#include "platform/app/UserSettings.h"
#include "platform/input/Input.h"
#include "platform/net/NetClient.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "server/RoomServer.h"
#include "support/Portable.h"

namespace laga {
namespace {

namespace fs = std::filesystem;

// Runs the whole game in a real window, steers it with SDL events pushed on the queue, and checks
// scene, pause state, cursor, settings, chat and layout. `open` builds window, content, game and
// menu scene and has to come before the other helpers; `TearDown` takes them apart. `click`,
// `pressKey` and `typeText` queue events and run `frame`, which pumps them to the host, ticks the
// game unless paused, and draws. `OnlineHost` adds a room server and a client on the local
// machine, and `PauseLayout` repeats one test at two window sizes.
struct Host : ::testing::Test {
    void open(int width, int height) {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display; the test command runs these under xvfb-run";
        settingsDir = fs::temp_directory_path() / ("laga-host-test-" + std::to_string(getpid()));
        fs::create_directories(settingsDir);
        // Set before the host opens, so the player's settings of this run live in the test's own
        // file; the VSync test reads them back from there.
        test::setEnv("LAGA_SETTINGS", (settingsDir / "settings.json").string());
        host = cli::WindowedHost::open(cli::WindowedOptions{.width = width, .height = height});
        if (!host) GTEST_SKIP() << "no window";
        Platform::resetForNewProcess();
        registerGameContent(content);
        game = std::make_unique<Game>(content, GameSettings{.seed = 5, .openLinks = false});
        store.setInt("register", 1);  // a returning player: no first-run panel
        game->services().provide<ProfileStore>(&store);
        host->attach(*game, input);
        ASSERT_TRUE(game->loadSceneNow("Menu"));
    }
    void TearDown() override {
        game.reset();
        host.reset();
        Platform::resetForNewProcess();
        test::unsetEnv("LAGA_SETTINGS");
        // The path is still empty when `open` skipped for want of a display, and then there is
        // nothing to remove.
        if (!settingsDir.empty()) fs::remove_all(settingsDir);
    }

    /// One frame of the app's loop.
    void frame() {
        host->pumpEvents();
        // A paused game gets no tick, so no game time passes, but events and drawing go on and the
        // pause menu can take the click that ends the pause.
        if (!host->paused()) game->tick(1.0f / 30);
        host->draw();
        host->present();
        input.endFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    std::string sceneName() { return game->scene() ? game->scene()->name() : ""; }
    uint32_t windowId() { return SDL_GetWindowID(host->window().sdlWindow()); }

    /// A left click at window point `at`, as the window system reports it: motion, press,
    /// release, each in its own frame.
    void click(Vec2 at) {
        // The real pointer goes there too, so that a late motion from the window system (a
        // warp when the mouse is let go) agrees with the pushed events.
        SDL_WarpMouseInWindow(host->window().sdlWindow(), static_cast<int>(at.x),
                              static_cast<int>(at.y));
        // Lets the motion caused by the warp come in ahead of the pushed events. A click thus
        // takes 3 + 1 + 2 = 6 frames, which is 0.2 s of game time when the game is not paused.
        frames(3);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowId();
        e.motion.x = static_cast<int>(at.x);
        e.motion.y = static_cast<int>(at.y);
        SDL_PushEvent(&e);
        frame();
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event b{};
            b.type = type;
            b.button.windowID = windowId();
            b.button.button = SDL_BUTTON_LEFT;
            b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            b.button.clicks = 1;
            b.button.x = static_cast<int>(at.x);
            b.button.y = static_cast<int>(at.y);
            SDL_PushEvent(&b);
            frame();
        }
    }
    void pressEscape() { pressKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE); }
    /// A key going down and up, each in its own frame, as the window system reports it.
    void pressKey(SDL_Scancode scancode, SDL_Keycode sym) {
        keyEvent(SDL_KEYDOWN, scancode, sym);
        frame();
        keyEvent(SDL_KEYUP, scancode, sym);
        frame();
    }
    // Only queues the event; nothing reacts before the next `frame`. The chat test uses this to
    // hold W down across a frame.
    void keyEvent(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym) {
        SDL_Event k{};
        k.type = type;
        k.key.windowID = windowId();
        k.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        k.key.keysym.scancode = scancode;
        k.key.keysym.sym = sym;
        SDL_PushEvent(&k);
    }
    /// Text typed on the keyboard (what the window system sends beside the key events).
    void typeText(const std::string& text) {
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        t.text.windowID = windowId();
        // SDL's text event holds a fixed array of 32 bytes, so `snprintf` keeps at most 31 bytes
        // of the text and ends it with a zero.
        std::snprintf(t.text.text, sizeof t.text.text, "%s", text.c_str());
        SDL_PushEvent(&t);
        frame();
    }
    /// Rectangle of the widget object `name` in window points, y down: {x0, y0, x1, y1}.
    ImVec4 widgetRect(std::string_view name) {
        const auto size = host->window().windowSize();
        // Takes the first active object of that name that has a `RectTransform`; hidden ones are
        // passed over.
        for (GameObject* o : game->scene()->objects())
            if (o->name() == name && o->activeInHierarchy())
                if (auto* rt = o->getComponent<RectTransform>()) {
                    const Rect r = rt->worldRect(
                        {static_cast<float>(size.width), static_cast<float>(size.height)});
                    // World rectangles have y going up from the bottom edge, so the box is
                    // flipped. In a window 720 high, y 100 and height 50 give a top of 720 - 100 -
                    // 50 = 570 and a bottom of 620. The z and w of the result are the right and
                    // bottom edges.
                    return ImVec4(r.x, size.height - r.y - r.height, r.x + r.width,
                                  size.height - r.y);
                }
        ADD_FAILURE() << "no widget " << name;
        return {};
    }
    Vec2 centreOf(std::string_view name) {
        const ImVec4 r = widgetRect(name);
        return {(r.x + r.z) * 0.5f, (r.y + r.w) * 0.5f};
    }
    /// Clicks the pause menu's item `label` as drawn now.
    void clickPause(const char* label) {
        // Draws the menu once more, so that the centre belongs to the page now open and not to one
        // left by the last click. The notice's OK button is found the same way.
        frame();
        const auto at = host->pauseButtonCentre(label);
        ASSERT_TRUE(at) << label << " is not in the pause menu";
        click(*at);
    }
    bool cursorFree() {
        // Checks both sides: what the game asked for through `Input` and what SDL really does with
        // the pointer.
        return input.cursorLock() == CursorLock::None && input.cursorVisible() &&
               SDL_GetRelativeMouseMode() == SDL_FALSE && SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
    }
    // Does not ask whether the object is active, unlike `widgetRect`, so a test can watch a panel
    // open and close; null if the scene has none of that name.
    GameObject* named(std::string_view name) {
        for (GameObject* o : game->scene()->objects())
            if (o->name() == name) return o;
        return nullptr;
    }

    fs::path settingsDir;
    ContentRegistry content;
    MemoryProfileStore store;
    Input input;
    std::unique_ptr<cli::WindowedHost> host;
    std::unique_ptr<Game> game;
};

TEST_F(Host, MenuVillagePauseMenuAgainAndAgainWithTheMouse) {
    open(1280, 720);
    frames(3);
    // Repeated in one process, so that state left by one visit shows up in the next. The check at
    // the top of a round also covers the way back of the round before; the last one is checked
    // after the loop.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(sceneName(), "Menu");
        EXPECT_TRUE(cursorFree()) << "the menu's buttons need a free, shown cursor";
        click(centreOf("MainSendiri"));
        frames(2);
        ASSERT_EQ(sceneName(), "Offline") << "the click on Main Sendiri loaded the village";
        frames(10);
        EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE) << "the follow camera holds the mouse";

        pressEscape();
        ASSERT_TRUE(host->paused());
        EXPECT_TRUE(cursorFree()) << "the pause menu frees the cursor";
        frames(5);
        const auto back = host->pauseButtonCentre("Kembali ke Menu");
        ASSERT_TRUE(back);
        click(*back);
        frames(2);
    }
    EXPECT_EQ(sceneName(), "Menu");
    EXPECT_FALSE(host->paused());
    EXPECT_TRUE(cursorFree());
}

TEST_F(Host, EscInTheMenuClosesTheOpenPanelAndOpensNoPauseMenu) {
    open(1280, 720);
    frames(3);
    pressEscape();
    EXPECT_FALSE(host->paused()) << "nothing open: Esc does nothing";
    EXPECT_EQ(sceneName(), "Menu");

    click(centreOf("Pengaturan"));
    GameObject* panel = named("SettingsPanel");
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->activeSelf());
    pressEscape();
    EXPECT_FALSE(panel->activeSelf()) << "Esc closed the settings panel";
    EXPECT_FALSE(host->paused());
    EXPECT_TRUE(cursorFree());

    click(centreOf("Toko"));
    GameObject* mainButton = named("MainSendiri");
    ASSERT_TRUE(mainButton);
    ASSERT_FALSE(mainButton->activeInHierarchy()) << "an open shop hides the menu";
    pressEscape();
    EXPECT_TRUE(mainButton->activeInHierarchy()) << "Esc left the shop as its back button does";
    EXPECT_FALSE(host->paused());
}

TEST_F(Host, PauseMenuChangesKeepTheScenesPacingUntilThePlayerChoosesVsync) {
    open(1280, 720);
    frames(3);  // the menu sets the pacing
    ASSERT_TRUE(game->loadSceneNow("Offline"));
    frames(5);
    auto* render = game->services().get<RenderSettings>();
    ASSERT_TRUE(render);
    EXPECT_EQ(render->vSyncCount(), 0) << "the scene's pacing: vsync off, a frame cap";
    pressEscape();
    frames(3);
    clickPause("Pengaturan");
    frames(2);
    clickPause("Balik arah lihat");
    EXPECT_TRUE(host->settings().invertLook);
    EXPECT_EQ(render->vSyncCount(), 0) << "another setting leaves vsync alone";
    // Unset means that the player has not chosen, which leaves the scene's own value in force.
    EXPECT_FALSE(host->settings().vsync.has_value());

    clickPause("VSync");
    ASSERT_TRUE(host->settings().vsync.has_value());
    EXPECT_TRUE(*host->settings().vsync);
    EXPECT_EQ(render->vSyncCount(), 1);
    // Read from the file, not from the host, so the choice must have been written out already.
    EXPECT_EQ(loadUserSettings(settingsDir / "settings.json").vsync, std::optional<bool>(true))
        << "the choice is kept";
    clickPause("Kembali");
    clickPause("Kembali ke Menu");
    frames(3);
    ASSERT_EQ(sceneName(), "Menu");
    // The menu sets its own pacing when it loads, so a 1 here means that the choice outlasted
    // that.
    EXPECT_EQ(render->vSyncCount(), 1) << "the player's choice stays over the new scene's pacing";
}

TEST_F(Host, AProblemWithTheProfileIsANoticeOverTheGameUntilOk) {
    open(1280, 720);
    ASSERT_TRUE(game->loadSceneNow("Offline"));
    frames(3);
    host->notify("Profil: the disk is full; the coins stay in memory and are tried again");
    frames(2);
    if (const char* dir = std::getenv("LAGA_SCREENSHOT_DIR")) {  // to look at it
        host->draw();
        host->screenshot(std::string(dir) + "/profile-notice.png");
        host->present();
    }
    ImGuiWindow* box = ImGui::FindWindowByName("Pemberitahuan");
    ASSERT_TRUE(box);
    // ImGui keeps a window's record after it is no longer shown, so finding it proves little;
    // `Active` tells that it was submitted in the latest frame.
    EXPECT_TRUE(box->Active) << "shown while the game goes on";
    EXPECT_FALSE(host->paused());
    const float time = static_cast<float>(game->clock().time);
    clickPause("OK");
    EXPECT_TRUE(host->notice().empty()) << "OK puts it away";
    // `clickPause` runs 1 + 6 = 7 frames, about 0.23 s of game time as long as the notice does not
    // pause the game.
    EXPECT_GT(game->clock().time, time) << "the game ran on under it";
}

/// A player in a room of a real room server, in the game's window.
struct OnlineHost : Host {
    void openInRoom() {
        open(1280, 720);
        // A skip in `open` returns from that function alone, so a run without a window has to stop
        // here, before the server starts.
        if (!game) return;
        // Port 0 lets the system pick a free port, known only after `start`; the client is
        // therefore made afterwards.
        server = std::make_unique<server::RoomServer>(server::ServerConfig{.port = 0});
        std::string error;
        ASSERT_TRUE(server->start(&error)) << error;
        net = std::make_unique<net::NetClient>(
            net::ClientConfig{.host = "127.0.0.1", .port = server->port()});
        // The name has to be in the profile before the Online scene loads; `linesFrom` later
        // counts by it.
        store.setString(keys::username, "Budi");
        game->services().provide<net::NetClient>(net.get());
        ASSERT_TRUE(game->loadSceneNow("Online"));
        ASSERT_TRUE(framesUntil([&] { return net->inRoom(); }));
        frames(5);
    }
    void TearDown() override {
        Host::TearDown();  // the scene goes before its client and server
        // Client before server. After a skip both are null, hence the check on `server`.
        net.reset();
        if (server) server->stop();
    }
    bool framesUntil(const std::function<bool()>& done) {
        // Gives up after 600 frames, at least 3 s of real time with the 5 ms pauses that let
        // network traffic through. `done` is asked once more at the end, so it must stay true once
        // it has become so.
        for (int i = 0; i < 600 && !done(); ++i) {
            frame();
            SDL_Delay(5);
        }
        return done();
    }
    bool typing() { return host->renderer().capturesKeyboard(); }
    InputField& chatField() { return *named("ChatInput")->getComponent<InputField>(); }
    std::size_t linesFrom(const std::string& name) {
        std::size_t n = 0;
        for (const auto& e : net->chatLog()) n += !e.system && e.senderName == name;
        return n;
    }

    std::unique_ptr<server::RoomServer> server;
    std::unique_ptr<net::NetClient> net;
};

TEST_F(OnlineHost, EnterOpensTheChatReadyToTypeSendsWithEnterAndEscCloses) {
    openInRoom();
    // A skip or a failed assertion inside `openInRoom` ends that function alone; without this
    // check the test could go on with null pointers.
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_FALSE(typing());
    pressKey(SDL_SCANCODE_RETURN, SDLK_RETURN);
    frame();
    ASSERT_TRUE(typing()) << "Enter gives the chat field the keyboard, no click needed";
    EXPECT_TRUE(named("ChatPanel")->activeSelf());

    typeText("halo semua");
    keyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w);  // the keys of the letters typed
    frame();
    EXPECT_FALSE(input.getKey(Key::W)) << "what is typed does not walk the fighter";
    keyEvent(SDL_KEYUP, SDL_SCANCODE_W, SDLK_w);
    frame();
    // W was sent as a key with no text event, so it adds no letter.
    EXPECT_EQ(chatField().text(), "halo semua");
    pressKey(SDL_SCANCODE_RETURN, SDLK_RETURN);
    ASSERT_TRUE(framesUntil([&] { return linesFrom("Budi") == 1; })) << "Enter sent the line";
    EXPECT_EQ(net->chatLog().back().text, "halo semua");
    EXPECT_EQ(chatField().text(), "");
    EXPECT_FALSE(typing()) << "after sending, the keys play again";

    // Enter again, a draft, then Esc: nothing sent, the field empty, and no pause menu.
    pressKey(SDL_SCANCODE_RETURN, SDLK_RETURN);
    frame();
    ASSERT_TRUE(typing());
    typeText("belum");
    EXPECT_EQ(chatField().text(), "belum");
    pressEscape();
    frames(3);
    EXPECT_FALSE(typing());
    EXPECT_FALSE(host->paused()) << "Esc closed the chat, not the game";
    EXPECT_EQ(chatField().text(), "");
    // Leaves time for a draft sent by mistake to turn up in the log before the count.
    frames(20);
    EXPECT_EQ(linesFrom("Budi"), 1u);
    // With nobody typing, Esc is the pause menu's again.
    pressEscape();
    EXPECT_TRUE(host->paused());
}

/// The pause menu at a desktop and a phone-like size, over a knocked-down player: it overlaps
/// neither the knocked-down panel nor the wallet nor the cooldown keys, and nothing in it is
/// cut off.
class PauseLayout : public Host, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(PauseLayout, ClearOfTheHudAndUncut) {
    const auto [w, h] = GetParam();
    open(w, h);
    ASSERT_TRUE(game->loadSceneNow("Offline"));
    frames(3);
    auto* stats = game->scene()->findInstance<StatsOffline>();
    ASSERT_TRUE(stats);
    // Knocks the player down, which brings up the panel. If it did not, `widgetRect` would report
    // the missing widget, as it accepts active objects only.
    stats->Hit(1000);
    frames(2);
    pressEscape();
    ASSERT_TRUE(host->paused());
    // Strict comparisons: boxes that merely touch do not overlap. With a from x 0 to 100 and b
    // from 100 to 200, b.x < a.z is 100 < 100, false.
    auto overlaps = [](ImVec4 a, ImVec4 b) {
        return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
    };
    for (const bool settingsPage : {false, true}) {
        SCOPED_TRACE(settingsPage ? "settings page" : "main page");
        if (settingsPage) clickPause("Pengaturan");
        frame();
        if (const char* dir = std::getenv("LAGA_SCREENSHOT_DIR")) {  // to look at it
            host->draw();
            host->screenshot(std::string(dir) + "/pause-" + std::to_string(w) + "x" +
                             std::to_string(h) + (settingsPage ? "-settings" : "") + ".png");
            host->present();
        }
        ImGuiWindow* menu = ImGui::FindWindowByName("Jeda");
        ASSERT_TRUE(menu);
        const ImVec4 box(menu->Pos.x, menu->Pos.y, menu->Pos.x + menu->Size.x,
                         menu->Pos.y + menu->Size.y);
        for (const char* widget : {"KnockedDownPanel", "Wallet", "Cooldowns"})
            EXPECT_FALSE(overlaps(box, widgetRect(widget))) << widget;
        EXPECT_GE(box.x, 0);
        EXPECT_GE(box.y, 0);
        EXPECT_LE(box.z, static_cast<float>(w));
        EXPECT_LE(box.w, static_cast<float>(h));
        // `ScrollMax` is how far the content could be scrolled, so 0 means that it fits in full.
        EXPECT_EQ(menu->ScrollMax.x, 0) << "nothing wider than the menu";
        EXPECT_EQ(menu->ScrollMax.y, 0) << "nothing below its bottom edge";
        EXPECT_LE(menu->ContentSize.x, menu->ContentRegionRect.GetWidth() + 0.5f);
    }
}

// Both sizes are 16:9, so the two runs differ in the room available, not in shape.
INSTANTIATE_TEST_SUITE_P(Sizes, PauseLayout,
                         ::testing::Values(std::pair{1280, 720}, std::pair{960, 540}));

}  // namespace
}  // namespace laga
