#pragma once

#include <string>

#include "platform/app/AppControl.h"
#include "platform/core/Content.h"
#include "runner/Runner.h"

namespace laga::cli {

struct PlayOptions {
    LaunchOptions launch;
    std::string profilePath;
    std::string scene = "Menu";
    uint64_t seed = 0;       ///< 0: from the clock
    std::string screenshot;  ///< write a PNG after `after` seconds and quit
    double after = 3;
    bool timing = false;      ///< print start-up and frame timings as JSON on stdout
    int extraEnemies = 0;     ///< enemies added to the village, for demos and measurements
    std::string logFile;      ///< also write the debug log to this file
    std::string servicesUrl;  ///< the game's HTTP services; empty: the settings file's
    std::string probeUrl;     ///< the watchdog's probe; empty: the settings file's
    std::string server;       ///< room server "HOST:PORT"; empty: settings file, else in the game
};

/// The game in a window, until it is closed or quits.
int play(const ContentRegistry& content, const PlayOptions& options);
/// `laga sim --window`: the runner at its fixed step, each frame drawn, so that scripts can
/// take screenshots.
int simInWindow(const ContentRegistry& content, const RunOptions& options, bool bot);

}  // namespace laga::cli
