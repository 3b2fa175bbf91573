#pragma once
// Ctrl-C, a closed terminal (SIGHUP) and SIGTERM end a run cleanly: the current frame finishes,
// the profile is saved, and the process exits. A second such signal ends it at once.

#include <memory>

#include "runner/Runner.h"

namespace laga::cli {

/// Installs the handlers of SIGINT, SIGHUP and SIGTERM; call once at start.
void catchStopSignals();
/// The stop signal that arrived, or 0 if none did.
int stopSignal();
/// A frame driver that asks the game to quit once a stop signal arrived; passes every frame on
/// to `inner` (may be null).
std::unique_ptr<FrameDriver> quitOnStopSignal(std::unique_ptr<FrameDriver> inner);

}  // namespace laga::cli
