/*
 * Keeps the sky's named float properties in a list searched from front to back; setting a name
 * again overwrites its entry, so a name appears once.
 */
#include "platform/render/Light.h"

namespace laga {

void RenderEnvironment::setSkyFloat(std::string_view name, float value) {
    for (auto& [key, v] : skyFloats_)
        if (key == name) {
            v = value;
            return;
        }
    skyFloats_.emplace_back(std::string(name), value);
}

float RenderEnvironment::skyFloat(std::string_view name, float fallback) const {
    for (const auto& [key, v] : skyFloats_)
        if (key == name) return v;
    // A stored 0 is returned as it is; the fallback answers only for a name without an entry.
    return fallback;
}

bool RenderEnvironment::hasSkyFloat(std::string_view name) const {
    for (const auto& entry : skyFloats_)
        if (entry.first == name) return true;
    return false;
}

}  // namespace laga
