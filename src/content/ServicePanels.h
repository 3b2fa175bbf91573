#pragma once
// The menu's service panels: the version label, the update and information notices, the
// no-internet panel, and the objects of Control_Version, AdMobInterstitial and InternetChecker.

#include "platform/core/Scene.h"

namespace laga::content {

/// The version of this build, as the menu shows it and compares it with the published one.
inline constexpr float kGameVersion = 1.0f;

/// Builds the panels on their own canvas (over the menu's) and the three components.
void buildServicePanels(Scene& scene);

}  // namespace laga::content
