#include "Play.h"

#include "Online.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <nlohmann/json.hpp>

#include "StopSignals.h"
#include "WindowedHost.h"
#include "content/Templates.h"
#include "content/VillageLayout.h"
#include "platform/core/Log.h"
#include "platform/store/ProfilePath.h"
#include "platform/store/SqliteProfileStore.h"
#include "runner/PlayerBot.h"
#include "runner/WebServices.h"

namespace laga::cli {

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

/// Milliseconds since the kernel started this process (10 ms steps); -1 when unknown.
double msSinceProcessStart() {
#ifdef _WIN32
    return -1;  // Windows has no /proc; the start time stays unknown there
#else
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line)) return -1;
    // Field 22 (start time in clock ticks after boot) counts from the field after the name.
    const auto close = line.rfind(')');
    if (close == std::string::npos || close + 2 > line.size()) return -1;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && rest >> field; ++i) {
    }
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    char* end = nullptr;
    const double ticks = std::strtod(field.c_str(), &end);
    if (end == field.c_str()) return -1;
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6 -
           ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
#endif
}

/// The wall-clock time now, in microseconds since the epoch (for a launcher to compare).
long long unixMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// The time SDL and OpenGL alone take to bring up a window and show a first frame.
double bareWindowMs() {
    const auto t0 = Clock::now();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return -1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280,
                                     720, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w) return -1;
    SDL_GLContext c = SDL_GL_CreateContext(w);
    SDL_GL_SwapWindow(w);
    const double ms = msSince(t0);
    SDL_GL_DeleteContext(c);
    SDL_DestroyWindow(w);
    return ms;
}

/// In a scripted run in a window, Esc from the script opens the pause menu (for screenshots);
/// the fixed-step run goes on underneath. Passes the frame on to the bot, if any.
class PauseKey : public FrameDriver {
public:
    PauseKey(WindowedHost& host, std::unique_ptr<FrameDriver> inner)
        : host_(host), inner_(std::move(inner)) {}
    void beforeFrame(Scene& scene, Input& input) override {
        if (input.getKeyDown(Key::Escape)) host_.setPaused(!host_.paused());
        if (inner_) inner_->beforeFrame(scene, input);
    }

private:
    WindowedHost& host_;
    std::unique_ptr<FrameDriver> inner_;
};

/// Adds `n` enemies, fighters and anomalies in turn, on rings around the player's start.
void addEnemies(Scene& scene, int n) {
    if (n <= 0 || scene.name() != "Offline") return;
    for (int i = 0; i < n; ++i)
        scene.instantiate(i % 2 ? content::kAnomalies[i % 3] : content::kEnemyFighter,
                          content::ringAroundPlayerStart(i, n));
}

}  // namespace

int play(const ContentRegistry& content, const PlayOptions& options) {
    const auto started = Clock::now();
    std::string error;
    const bool scripted = !options.screenshot.empty();
    auto store = SqliteProfileStore::open(resolveProfilePath(options.profilePath), &error);
    if (!store) {
        // A player who started the game from a desktop sees no terminal: say it in a window
        // too. The file is left as it is.
        std::cerr << "laga: " << error << '\n';
        if (!scripted) showErrorWindow("Laga Kampung: profil tidak bisa dibuka", error);
        return 2;
    }
    auto net = makeNetClient(options.server, &error);
    if (!net) {
        std::cerr << "laga: " << error << '\n';
        return 2;
    }
    auto host = WindowedHost::open(WindowedOptions{.scripted = scripted});
    if (!host) return 2;

    const uint64_t seed = options.seed
                              ? options.seed
                              : static_cast<uint64_t>(Clock::now().time_since_epoch().count());
    LaunchOptions launch = options.launch;
    launch.servicesUrl =
        options.servicesUrl.empty() ? host->settings().servicesUrl : options.servicesUrl;
    launch.probeUrl = options.probeUrl.empty() ? host->settings().probeUrl : options.probeUrl;
    // The services outlive the game's scene (declared first, they go last).
    std::unique_ptr<WebServices> web;
    auto gamePtr = std::make_unique<Game>(
        content, GameSettings{.seed = seed, .launch = launch, .openLinks = !scripted});
    Game& game = *gamePtr;
    game.log().addSink(makeConsoleSink());
    if (!options.logFile.empty()) game.log().addSink(makeFileSink(options.logFile));
    if (!launch.servicesUrl.empty()) {
        web = std::make_unique<WebServices>(launch.servicesUrl, game.log());
        web->http.hold();  // libcurl is opened once the first frame is on the screen
        web->provideTo(game.services());
    }
    Input input;
    game.services().provide<ProfileStore>(store.get());
    game.services().provide<net::NetClient>(net.get());
    host->attach(game, input);
    if (!game.loadSceneNow(options.scene)) return 2;
    addEnemies(*game.scene(), options.extraEnemies);

    auto last = Clock::now();
    bool first = true;
    double firstFrameMs = 0, firstSwapMs = 0;
    long long firstSwapUnixUs = 0;
    double elapsed = 0;
    std::vector<double> frameMs;
    catchStopSignals();
    while (host->pumpEvents() && !game.quitRequested() && stopSignal() == 0) {
        const auto now = Clock::now();
        // Real time, but a stall (a dragged window, a breakpoint) doesn't fast-forward the game.
        const float dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, 0.1f);
        last = now;
        if (!host->paused()) {
            game.tick(first ? 1.0f / 60 : dt);
            elapsed += first ? 1.0 / 60 : dt;
        }
        host->draw();
        const bool wasFirst = first;
        if (first) {
            firstFrameMs = msSince(started);
            first = false;
        } else {
            frameMs.push_back(host->renderer().stats().frameMs);
        }
        const bool shoot = scripted && elapsed >= options.after;
        if (shoot) host->screenshot(options.screenshot);
        host->present();
        if (wasFirst) {
            firstSwapMs = msSinceProcessStart();
            firstSwapUnixUs = unixMicros();
            if (web) web->http.release();
        }
        input.endFrame();
        // A profile that cannot be saved is said at once (the log; a message window may show it).
        if (std::string problem = store->takeProblem(); !problem.empty()) {
            game.log().error(problem);
            host->notify("Profil: " + problem);
        }
        if (shoot) break;
    }
    if (!store->flush(&error)) {
        std::cerr << "laga: " << error << '\n';
        if (!scripted) showErrorWindow("Laga Kampung: profil tidak tersimpan", error);
        return 2;
    }
    if (options.timing) {
        std::sort(frameMs.begin(), frameMs.end());
        const auto& stats = host->renderer().stats();
        nlohmann::json j{{"firstSwapMs", firstSwapMs},
                         {"firstSwapUnixUs", firstSwapUnixUs},
                         {"firstFrameMs", firstFrameMs},
                         {"frames", frameMs.size()},
                         {"frameMsP50", frameMs.empty() ? 0 : frameMs[frameMs.size() / 2]},
                         {"drawCalls", stats.drawCalls},
                         {"objects", game.scene() ? game.scene()->objects().size() : 0},
                         {"glRenderer", host->window().glRenderer()}};
        // The scene publishes to the host's mixer until it goes, so it goes first.
        gamePtr.reset();
        host.reset();
        j["bareWindowMs"] = bareWindowMs();
        std::cout << j.dump() << '\n';
    }
    return 0;
}

int simInWindow(const ContentRegistry& content, const RunOptions& options, bool bot) {
    // The host outlives the runner: the scene publishes to the host's mixer until it goes.
    auto host = WindowedHost::open(WindowedOptions{.scripted = true});
    if (!host) return 2;
    Runner runner(content, options, std::cout);
    runner.setDriver(std::make_unique<PauseKey>(*host, bot ? makePlayerBot() : nullptr));
    std::string pendingShot;
    runner.setScreenshotHandler([&](const std::string& path) { pendingShot = path; });
    try {
        runner.begin();
        host->attach(runner.game(), runner.input());
        // The frame of the screenshot action is drawn first, then read back.
        while (host->pumpEvents() && runner.step()) {
            host->draw();
            if (!pendingShot.empty()) {
                host->screenshot(pendingShot);
                pendingShot.clear();
            }
            host->present();
        }
        runner.dump("end");
        std::string error;
        if (!runner.store().flush(&error)) throw RunError(error);
    } catch (const RunError& e) {
        std::cerr << "laga sim: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {  // a failure the runner did not expect: never an abort
        std::cerr << "laga sim: unexpected failure: " << e.what() << '\n';
        return 2;
    }
    return 0;
}

}  // namespace laga::cli
