#pragma once
// Small helpers the wallets share: the profile store of a scene and the text of a counter.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/store/ProfileStore.h"

namespace laga {

/// The profile store the game provides; null in a scene without one (reads give defaults,
/// writes go nowhere).
inline ProfileStore* profileOf(const Component& c) {
    return c.scene().service<ProfileStore>();
}

inline int32_t readInt(const Component& c, std::string_view key, int32_t def = 0) {
    ProfileStore* s = profileOf(c);
    return s ? s->getInt(key, def) : def;
}

inline void writeInt(const Component& c, std::string_view key, int32_t value) {
    if (ProfileStore* s = profileOf(c)) s->setInt(key, value);
}

/// `a + b`, held at the int range's ends instead of wrapping: a balance or a count at
/// 2147483647 stays there.
inline int32_t saturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = int64_t{a} + int64_t{b};
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

/// `a - b`, held at the int range's ends instead of wrapping.
inline int32_t saturatingSub(int32_t a, int32_t b) {
    const int64_t difference = int64_t{a} - int64_t{b};
    return static_cast<int32_t>(std::clamp<int64_t>(difference, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

/// A counter as the displays show it: plain decimal, a leading minus for negative values.
inline std::string counterText(int32_t value) {
    return std::to_string(value);
}

}  // namespace laga
