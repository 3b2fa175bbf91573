/*
 * Keeps one scene running and answers requests for scene changes, links and reachability. A change
 * asked for through loadScene is only noted; tick hands it to loadSceneNow once the current
 * scene's frame is over. openUrl records each request before it decides whether to open it.
 */
#include "platform/app/Game.h"

#include <fmt/format.h>

#include "platform/app/Reachability.h"

namespace laga {

Game::Game(const ContentRegistry& content, GameSettings settings)
    : content_(content), settings_(settings), random_(settings.seed) {
    services_.provide<AppControl>(this);
}

Game::~Game() {
    // Ends the scene while members declared after scene_, such as links_ and the listeners, still
    // exist; default destruction would remove those first.
    scene_.reset();
}

bool Game::loadSceneNow(std::string_view name) {
    const SceneBuilder* builder = content_.scene(name);
    if (!builder) {
        log_.error(fmt::format("no scene called \"{}\" is registered", name));
        return false;
    }
    scene_.reset();  // the old scene's objects, sequences and calls end here
    scene_ = std::make_unique<Scene>(std::string(name),
                                     SceneContext{services_, log_, clock_, random_, &content_});
    // Listeners get the scene before its builder has run.
    for (auto& l : sceneListeners_) l(*scene_);
    scene_->build([&] { (*builder)(*scene_); });
    return true;
}

void Game::tick(float dt) {
    if (scene_) scene_->tick(dt);
    if (!pendingScene_.empty()) {
        // Emptied before loading, so a loadScene call made during the build stays pending for the
        // next tick.
        const std::string next = std::move(pendingScene_);
        pendingScene_.clear();
        loadSceneNow(next);
    }
}

NetworkReachability Game::reachability() const {
    return reachability_ ? *reachability_ : systemReachability();
}

void Game::loadScene(std::string_view name) {
    // The last request before the change wins.
    pendingScene_ = std::string(name);
}

bool Game::openUrl(std::string_view url) {
    links_.emplace_back(url);
    if (!isWebAddress(url)) {
        log_.warning(fmt::format("refused to open \"{}\": only http and https addresses are opened",
                                 escapedForLog(url)));
        return false;
    }
    if (!settings_.openLinks) {
        log_.info(fmt::format("open link {}", url));
        return true;
    }
    if (!openWebAddress(std::string(url))) {
        log_.warning(fmt::format("could not start the link opener for {}", url));
        return false;
    }
    return true;
}

}  // namespace laga
