#pragma once
// Damage and hit-effect index of each hit tag, shared by every receiver of blows.

#include <string_view>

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

}  // namespace laga
