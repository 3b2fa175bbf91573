#pragma once

#include "platform/core/Scene.h"

namespace laga::content {

struct Overlays {
    GameObject* mobile;   ///< touch overlay: stick, look pad and buttons
    GameObject* desktop;  ///< desktop overlay: key hints
};

/// Builds both control overlays under `canvas` (both active, as the scene makes them).
Overlays buildControlOverlays(Scene& scene, GameObject& canvas);

}  // namespace laga::content
