#pragma once
// A game with the HTTP services on a real local server, for tests of the menu's services: the
// real Game (links recorded, reachability settable), an in-memory profile, and the HTTP
// client, remote configuration and advert client on the server's address.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "content/GameContent.h"
#include "content/ServicePanels.h"
#include "foundation/Platform.h"
#include "platform/ads/AdsClient.h"
#include "platform/app/Game.h"
#include "platform/config/RemoteConfig.h"
#include "platform/core/GameObject.h"
#include "platform/http/HttpClient.h"
#include "platform/input/Input.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/Portable.h"

namespace laga::test {

/// Short limits, so faults end quickly.
inline constexpr HttpLimits kQuickLimits{
    .connectSeconds = 0.5f, .totalSeconds = 0.6f, .maxBodyBytes = 64 * 1024, .maxRedirects = 3};

/// A fresh folder under the system's temporary folder, removed with the object.
struct TempDir {
    TempDir() {
        static int counter = 0;
        path = std::filesystem::temp_directory_path() /
               ("laga-services-" + std::to_string(processId()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name, std::ios::trunc) << text;
    }
    std::filesystem::path path;
};

struct ServicesWorld {
    /// `base` is the service address; `probe` where the watchdog probes.
    explicit ServicesWorld(const std::string& base, const std::string& probe = "",
                           float closeDelay = 2)
        : recorder(std::make_shared<LogRecorder>()) {
        Platform::resetForNewProcess();
        registerGameContent(content);
        content.addScene("Panels", [](Scene& s) { content::buildServicePanels(s); });
        LaunchOptions launch;
        launch.servicesUrl = base;
        launch.probeUrl = probe;
        game = std::make_unique<Game>(
            content, GameSettings{.seed = 1, .launch = launch, .openLinks = false});
        game->log().addSink(recorder);
        config = std::make_unique<RemoteConfig>(
            http, game->log(), ConfigSettings{.url = base + "/config", .limits = kQuickLimits});
        ads = std::make_unique<AdsClient>(
            http, AdsSettings{.baseUrl = base, .closeDelay = closeDelay, .limits = kQuickLimits});
        auto& s = game->services();
        s.provide<ProfileStore>(&store);
        s.provide<Input>(&input);
        s.provide<HttpClient>(&http);
        s.provide<RemoteConfig>(config.get());
        s.provide<AdsClient>(ads.get());
    }
    ~ServicesWorld() {
        game.reset();
        Platform::resetForNewProcess();
    }

    Scene& load(const char* name) {
        game->loadSceneNow(name);
        return *game->scene();
    }
    Scene& scene() { return *game->scene(); }
    GameObject* object(std::string_view path) { return scene().findByPath(path); }
    std::string text(std::string_view path) {
        GameObject* o = object(path);
        return o && o->getComponent<Text>() ? o->getComponent<Text>()->text : "<none>";
    }
    bool active(std::string_view path) {
        GameObject* o = object(path);
        return o && o->activeSelf();
    }
    bool click(std::string_view path) {
        GameObject* o = object(path);
        return o && o->getComponent<Button>() && o->getComponent<Button>()->click();
    }

    /// One frame of 1/60 s.
    void frame() { game->tick(1.0f / 60); }
    /// Frames (with a millisecond of real time between them) until `done`, or 8 real seconds.
    bool runUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    /// Runs a few frames (creation steps send their requests), then until every request sent
    /// has been delivered, then a few frames more.
    bool settle() {
        for (int i = 0; i < 3; ++i) frame();
        const bool ok = runUntil([&] { return http.pending() == 0; });
        for (int i = 0; i < 5; ++i) frame();
        return ok;
    }
    /// Game seconds of frames, with real time between them so that answers can come.
    void seconds(float s) {
        const int n = static_cast<int>(s * 60);
        for (int i = 0; i < n; ++i) {
            frame();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    int logged(std::string_view prefix) const {
        int n = 0;
        for (const auto& l : recorder->lines) n += l.text.starts_with(prefix);
        return n;
    }

    ContentRegistry content;
    MemoryProfileStore store;
    Input input;
    HttpClient http{kQuickLimits};
    std::shared_ptr<LogRecorder> recorder;
    std::unique_ptr<Game> game;
    std::unique_ptr<RemoteConfig> config;
    std::unique_ptr<AdsClient> ads;
};

}  // namespace laga::test
