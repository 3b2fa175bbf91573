// laga: the game. `laga` plays in a window; `laga sim` runs a scene headless; `laga profile`
// reads and writes the profile store.

#include <CLI/CLI.hpp>
#include <cmath>
#include <iostream>

#include "Commands.h"
#include "Online.h"
#include "OptionPlacement.h"
#include "Play.h"
#include "StopSignals.h"
#include "content/GameContent.h"
#include "platform/core/Utf8.h"
#include "runner/PlayerBot.h"
#include "runner/Runner.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#endif

namespace {

// Any word other than the three tested falls through to the Windows-only mode. The membership
// checks on both `--platform` options keep other words from getting here, so a new mode needs a
// branch here and an entry in each of those lists.
laga::LaunchOptions platformOption(const std::string& value) {
    if (value == "android") return {.android = true, .windows = false};
    if (value == "both") return {.android = true, .windows = true};
    if (value == "none") return {.android = false, .windows = false};
    return {.android = false, .windows = true};
}

/// Refuses a number that is negative, infinite or not a number.
const CLI::Validator kFiniteNonNegative(
    [](std::string& text) -> std::string {
        double value = 0;
        // The finite test must stay beside the sign test: "nan" compares false with `< 0` and
        // would pass on that alone. So "2.5" and "0" are accepted, while "-1", "inf" and "abc" are
        // refused.
        if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value < 0)
            return "must be a number, 0 or more: " + text;
        // An empty string tells CLI11 that the value is accepted; any other text becomes the error
        // message.
        return {};
    },
    "NUMBER >= 0");

}  // namespace

// Options are bound by reference to locals here, so those must outlive the parse. `sim` does its
// whole run in a callback inside `app.parse`, whereas windowed play starts only after the parse
// has returned without a sub-command.
int main(int argc, char** argv) {
    laga::Utf8Arguments args(argc, argv);
#ifdef _WIN32
    // Text goes out as written: "\n" line ends, the same bytes as on Linux.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    CLI::App app{"Laga Kampung: a melee brawler in an Indonesian village"};
    // Zero sub-commands is allowed because a bare `laga` plays the game; a second one is refused.
    app.require_subcommand(0, 1);

    // Filled before parsing, since the `sim` callback already uses it during the parse.
    laga::ContentRegistry content;
    laga::registerGameContent(content);

    laga::RunOptions sim;
    std::string platform = "windows";
    CLI::App* simCmd = app.add_subcommand(
        "sim", "Run a scene without a window and print what happens as JSON lines");
    simCmd->add_option("--scene", sim.scene, "Scene to load")->capture_default_str();
    simCmd->add_option("--seconds", sim.seconds, "Game seconds to run")->capture_default_str();
    simCmd->add_option("--dt", sim.dt, "Seconds per frame")->capture_default_str();
    simCmd->add_option("--seed", sim.seed, "Seed of the random source")->capture_default_str();
    simCmd->add_option("--platform", platform, "Platform mode: windows, android, both or none")
        ->check(CLI::IsMember({"windows", "android", "both", "none"}))
        ->capture_default_str();
    simCmd->add_option("--profile", sim.profilePath,
                       "Profile store file (default: the user's data folder)");
    simCmd->add_option("--script", sim.scriptPath, "Script of actions, JSON lines");
    simCmd->add_option("--dump", sim.dumpPath,
                       "Write the output to FILE ('-' for standard output)");
    simCmd->add_flag("--bot", sim.bot, "Let the player bot play");
    std::string simServer;
    simCmd->add_option(
        "--server,--connect", simServer,
        "Room server HOST:PORT (default: the settings file's, else one in the game)");
    simCmd
        ->add_option("--name", sim.userName,
                     "Player name for online play, stored in the run's profile first")
        ->check([](const std::string& n) {
            // CLI11 takes an empty result as success. The separate `empty` test refuses `--name
            // ""` whatever `validUserName` makes of an empty name.
            return laga::net::validUserName(n) && !n.empty()
                       ? std::string()
                       : std::string("a name of 1 to 15 letters (UTF-16 units) is needed");
        });
    simCmd->add_option("--services", sim.servicesUrl,
                       "Address of the game's HTTP services (default: none)");
    simCmd->add_option("--probe", sim.probeUrl, "Address the connectivity watchdog probes");
    bool simWindow = false;
    simCmd->add_flag("--window", simWindow, "Draw every frame in a window (screenshots work then)");
    simCmd->callback([&] {
        // Converted only now because `platform` holds its default until the parse has filled it.
        sim.launch = platformOption(platform);
        std::string netError;
        auto net = laga::cli::makeNetClient(simServer, &netError);
        if (!net) {
            std::cerr << "laga: " << netError << '\n';
            // The callback returns nothing, so a failure leaves as an exception, which the catch
            // around the parse turns into the exit code.
            throw CLI::RuntimeError(2);
        }
        // Only borrowed: `net` keeps ownership and outlives either kind of run, as both finish
        // inside this callback.
        sim.netClient = net.get();
        // A client of a named server shares its timeline from the first frame.
        sim.wallClock = !simServer.empty();
        int code = 0;
        if (simWindow) {
            code = laga::cli::simInWindow(content, sim, sim.bot);
        } else {
            laga::cli::catchStopSignals();
            laga::Runner runner(content, sim, std::cout);
            // The stop-signal driver wraps the bot when `--bot` is given and otherwise gets null,
            // so it is installed in both cases.
            runner.setDriver(
                laga::cli::quitOnStopSignal(sim.bot ? laga::makePlayerBot() : nullptr));
            code = runner.run();
            // Follows the shell convention for a run ended by a signal: SIGINT (2) gives 130,
            // SIGTERM (15) gives 143. A non-zero code from the run itself is kept.
            if (code == 0 && laga::cli::stopSignal() != 0) code = 128 + laga::cli::stopSignal();
        }
        net->disconnect();  // leave the room politely rather than drop out of it
        // Thrown after the disconnect so that failed runs leave the room too. Zero returns
        // normally and ends in the final `return 0`.
        if (code != 0) throw CLI::RuntimeError(code);
    });

    laga::cli::PlayOptions play;
    // Kept apart from the `platform` of `sim`, so each option has its own target and default.
    std::string playPlatform = "windows";
    app.add_option("--platform", playPlatform, "Platform mode: windows, android, both or none")
        ->check(CLI::IsMember({"windows", "android", "both", "none"}));
    app.add_option("--profile", play.profilePath,
                   "Profile store file (default: the user's data folder)");
    app.add_option("--scene", play.scene, "Scene to start in")->capture_default_str();
    app.add_option("--seed", play.seed, "Seed of the random source (default: from the clock)");
    app.add_option("--screenshot", play.screenshot,
                   "Write a PNG of the window after --after seconds and quit");
    app.add_option("--after", play.after, "Game seconds before the screenshot")
        ->check(kFiniteNonNegative)
        ->capture_default_str();
    app.add_flag("--timing", play.timing, "Print start-up and frame timings as JSON at the end");
    // Both ends of the range are accepted, so 0 and 1000 are valid.
    app.add_option("--enemies", play.extraEnemies,
                   "Enemies added to the village (demos, measurements)")
        ->check(CLI::Range(0, 1000));
    app.add_option("--log", play.logFile, "Also write the debug log to FILE");
    app.add_option("--server", play.server,
                   "Room server HOST:PORT (default: the settings file's, else one in the game)");
    app.add_option("--services", play.servicesUrl,
                   "Address of the game's HTTP services (default: the settings file's)");
    app.add_option("--probe", play.probeUrl,
                   "Address the connectivity watchdog probes (default: the settings file's)");

    laga::cli::addProfileCommand(app);
    // Before any sub-command runs: an option written before its sub-command is honoured or
    // refused, never silently dropped.
    app.parse_complete_callback([&app] { laga::cli::placeOptionsBeforeSubcommand(app); });

    try {
        app.parse(args.argc(), args.argv());
    } catch (const CLI::ParseError& e) {
        // Covers more than bad input: a help request also arrives as a `ParseError` and exits with
        // 0, and a `RuntimeError` from the `sim` callback passes its own code through.
        return app.exit(e);
    }
    // With a sub-command named, the work of `sim` is already done by now, so only the bare command
    // goes on to play.
    if (app.get_subcommands().empty()) {
        // Checked before `play` is called, so a mistyped `--scene` ends with a message and code 2.
        if (!content.scene(play.scene)) {
            std::cerr << "laga: " << laga::unknownSceneMessage(content, play.scene) << '\n';
            return 2;
        }
        play.launch = platformOption(playPlatform);
        return laga::cli::play(content, play);
    }
    return 0;
}
