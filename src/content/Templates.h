#pragma once
// Templates of the single-player scene, registered by name.

#include <string_view>

#include "platform/core/Content.h"

namespace laga::content {

inline constexpr std::string_view kPlayerAvatar = "PlayerAvatar";
inline constexpr std::string_view kEnemyFighter = "EnemyFighter";
inline constexpr std::string_view kAnomalies[] = {"AnomalyPocong", "AnomalyGenderuwo",
                                                  "AnomalyKuntilanak"};
inline constexpr std::string_view kDeathBurst = "DeathBurst";
/// The avatar of online play, one copy per room user.
inline constexpr std::string_view kOnlineAvatar = "OnlineAvatar";

void registerTemplates(ContentRegistry& registry);

}  // namespace laga::content
