#pragma once
// Small helpers the wallets share: the profile store of a scene and the text of a counter.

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

/// A counter as the displays show it: plain decimal, a leading minus for negative values.
inline std::string counterText(int32_t value) {
    return std::to_string(value);
}

}  // namespace laga
