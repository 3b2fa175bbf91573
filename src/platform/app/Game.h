#pragma once
// The game host: owns the shared services (log, clock, random source, content) and the current
// scene, runs frames and applies scene changes and quit requests between frames.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/AppControl.h"
#include "platform/core/Scene.h"

namespace laga {

struct GameSettings {
    uint64_t seed = 1;
    LaunchOptions launch;
    /// Headless runs record links instead of opening a browser.
    bool openLinks = true;
};

class Game : public AppControl {
public:
    Game(const ContentRegistry& content, GameSettings settings);
    ~Game() override;

    /// Services the host provides to every scene (store, input, audio, render settings...).
    [[nodiscard]] ServiceRegistry& services() { return services_; }
    [[nodiscard]] Log& log() { return log_; }
    [[nodiscard]] GameClock& clock() { return clock_; }
    [[nodiscard]] Random& random() { return random_; }
    [[nodiscard]] Scene* scene() { return scene_.get(); }

    /// Loads scene `name` now, replacing the current one. False (and a log line) if unknown.
    bool loadSceneNow(std::string_view name);
    /// Runs one frame of `dt` seconds, then applies a pending scene change.
    void tick(float dt);
    [[nodiscard]] bool quitRequested() const { return quit_; }
    /// Called after every scene load, with the new scene (the runner and the window hook in).
    void onSceneLoaded(std::function<void(Scene&)> listener) {
        sceneListeners_.push_back(std::move(listener));
    }
    /// Links asked for so far (all of them, opened or refused), for tools and tests.
    [[nodiscard]] const std::vector<std::string>& linksRequested() const { return links_; }

    // AppControl
    void loadScene(std::string_view name) override;
    void quit() override { quit_ = true; }
    bool openUrl(std::string_view url) override;
    /// What the OS's network interfaces say, unless `setReachability` fixed a value.
    [[nodiscard]] NetworkReachability reachability() const override;
    void setReachability(NetworkReachability r) { reachability_ = r; }
    [[nodiscard]] const LaunchOptions& launch() const override { return settings_.launch; }

private:
    const ContentRegistry& content_;
    GameSettings settings_;
    ServiceRegistry services_;
    Log log_;
    GameClock clock_;
    Random random_;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    bool quit_ = false;
    std::optional<NetworkReachability> reachability_;
    std::vector<std::function<void(Scene&)>> sceneListeners_;
    std::vector<std::string> links_;
};

}  // namespace laga
