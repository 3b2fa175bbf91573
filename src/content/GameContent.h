#pragma once
// Registers every scene and template of the game.

#include "platform/core/Content.h"

namespace laga {

/// Adds the scenes ("Menu", "Offline", "KickPage") and templates to `registry`.
void registerGameContent(ContentRegistry& registry);

}  // namespace laga
