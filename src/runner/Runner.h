#pragma once
// The headless runner (`laga sim`): runs a registered scene at a fixed step, feeds it a script
// of inputs and calls, and prints what happened as JSON lines.

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/Game.h"
#include "runner/Script.h"

namespace laga::net {
class NetClient;
}

namespace laga {

class Input;
class ProfileStore;
class WebServices;

struct RunOptions {
    std::string scene = "Menu";
    double seconds = 10;       ///< game seconds to run
    float dt = 1.0f / 120.0f;  ///< seconds per frame
    uint64_t seed = 1;
    LaunchOptions launch;
    std::string profilePath;  ///< empty: the default profile location
    std::string scriptPath;   ///< empty: no script
    std::string dumpPath;     ///< "-" standard output (the default), or a file
    bool bot = false;         ///< let the player bot drive the player
    std::string servicesUrl;  ///< the game's HTTP services; empty: none (runs stay repeatable)
    std::string probeUrl;     ///< the watchdog's probe; empty: its default
    net::NetClient* netClient = nullptr;  ///< the multiplayer client the game may use
};

/// The most frames one run may take (over four years of game time at 1/120 s).
inline constexpr double kMaxFrames = 2e10;

/// A stop of the run: an unknown selector, component, method or field, or a bad script.
struct RunError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Feeds a scene's inputs before each frame, as a person would (runner/PlayerBot.h has one).
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    virtual void beforeFrame(Scene& scene, Input& input) = 0;
};

/// "unknown scene NAME" with the list of the registered scenes.
std::string unknownSceneMessage(const ContentRegistry& content, const std::string& name);

class Runner {
public:
    /// `out` receives the JSON lines. The store and input are the runner's own unless given.
    Runner(const ContentRegistry& content, RunOptions options, std::ostream& out);
    ~Runner();

    /// Opens the profile store and loads the scene; throws RunError on failure.
    void begin();
    /// Runs one frame: script actions due, the driver, the tick, the output. False when done.
    bool step();
    /// Runs to the end (begin + steps + final dump). Returns the process exit code.
    int run();
    /// Writes the state of every object and component as one JSON line per object.
    void dump(const char* why);

    [[nodiscard]] Game& game() { return *game_; }
    [[nodiscard]] Input& input() { return *input_; }
    [[nodiscard]] ProfileStore& store() { return *store_; }
    void setDriver(std::unique_ptr<FrameDriver> driver) { driver_ = std::move(driver); }
    /// Called for a "screenshot" action; without it the action logs that no window exists.
    void setScreenshotHandler(std::function<void(const std::string&)> handler) {
        screenshot_ = std::move(handler);
    }
    /// Lets the caller use its own script text instead of reading `scriptPath`.
    void setScript(std::vector<ScriptAction> actions) { actions_ = std::move(actions); }

    /// The object a selector names: a name, "tag:NAME", "type:Component", "type:Component[i]"
    /// or "ref:Component.field". Throws RunError naming what is unknown.
    GameObject& select(const std::string& selector);

private:
    void apply(const ScriptAction& a);
    /// Reports why the run stopped (an "error" line and standard error); returns exit code 2.
    int stop(const std::string& why);
    void applyChecked(const ScriptAction& a);
    void emit(nlohmann::json line);
    void hookScene(Scene& scene);
    Component& componentOn(GameObject& object, const std::string& type);

    const ContentRegistry& content_;
    RunOptions options_;
    std::ostream& out_;
    std::unique_ptr<std::ostream> dumpFile_;
    std::unique_ptr<WebServices> web_;  // outlives the game's scene
    std::unique_ptr<Game> game_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<ProfileStore> store_;
    std::unique_ptr<FrameDriver> driver_;
    std::function<void(const std::string&)> screenshot_;
    std::vector<ScriptAction> actions_;
    bool haveScript_ = false;
    std::size_t nextAction_ = 0;
    std::vector<std::function<void()>> nextFrame_;  // releases of keys and buttons
    struct Touch {
        Ref<GameObject> object;
        double removeAfter;
    };
    std::vector<Touch> touches_;
    bool sceneFresh_ = false;  // a scene was loaded and has not ticked yet
    long long frames_ = 0;
    long long totalFrames_ = 0;
};

}  // namespace laga
