#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Scene.h"

namespace laga::content {

struct Overlays {
    GameObject* mobile;   ///< touch overlay: stick, look pad and buttons
    GameObject* desktop;  ///< desktop overlay: key hints
};

/// Puts the icon `sprite` (in `tint`) over the middle of `button` and moves its label, small,
/// beneath it.
void addIcon(Scene& scene, GameObject& button, const std::string& sprite, Color tint);

/// Builds both control overlays under `canvas` (both active, as the scene makes them).
Overlays buildControlOverlays(Scene& scene, GameObject& canvas);

}  // namespace laga::content
