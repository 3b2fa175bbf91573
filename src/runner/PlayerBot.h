#pragma once

#include <memory>

#include "runner/Runner.h"

namespace laga {

/// A player bot for demos, soak runs and benchmarks: it walks toward the nearest enemy,
/// attacks with the combo, uses skills and heals when low, through the same named inputs a
/// person feeds.
std::unique_ptr<FrameDriver> makePlayerBot();

}  // namespace laga
