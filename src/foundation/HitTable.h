#pragma once
// Damage and hit-effect index of each hit tag in single-player play, shared by the receivers
// of blows there: the avatar, the fighters and the anomalies. The online avatar takes less from
// the skills ("skill1" 3, "skill2" and "skill3" 5) and keeps its own table.

#include <string_view>
#include <vector>

#include "platform/fx/ParticleEffect.h"

namespace laga {

struct HitEffect {
    std::string_view tag;
    int damage;       ///< health taken
    int effectIndex;  ///< entry of the receiver's hitFx: 0 melee, 1 "skill1", 2 "skill2"/"skill3"
};

inline constexpr HitEffect kHitTable[] = {
    {"hit", 3, 0}, {"hit2", 5, 0}, {"skill1", 6, 1}, {"skill2", 10, 2}, {"skill3", 10, 2},
};

/// The row for `tag`, or null for a tag that deals no damage.
inline const HitEffect* lookUpHit(std::string_view tag) {
    for (const auto& h : kHitTable)
        if (h.tag == tag) return &h;
    return nullptr;
}

/// Plays entry `index` of a receiver's hit effects; an index outside the list plays nothing.
inline void playHitEffect(std::vector<Ref<ParticleEffect>>& effects, int index) {
    if (index < 0 || index >= static_cast<int>(effects.size())) return;
    if (auto& fx = effects[index]) fx->play();
}

}  // namespace laga
