/*
 * Setters bring their argument into range or drop it, store it and end in changed(), which raises
 * the revision before it calls the listeners, so a listener already reads the new values and the
 * new number.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>

namespace laga {

void RenderSettings::setGlobalTextureMipmapLimit(int limit) {
    mipmapLimit_ = std::max(limit, 0);
    changed();
}

void RenderSettings::setQualityLevel(int index, bool applyExpensiveChanges) {
    if (index < 0 || index >= static_cast<int>(kQualityLevels.size())) return;
    qualityLevel_ = index;
    applyExpensive_ = applyExpensiveChanges;
    changed();
}

std::vector<std::string_view> RenderSettings::qualityLevelNames() {
    std::vector<std::string_view> names;
    for (const QualityLevel& q : kQualityLevels) names.push_back(q.name);
    return names;
}

void RenderSettings::setVSyncCount(int count) {
    vSyncCount_ = std::clamp(count, 0, 4);
    changed();
}

void RenderSettings::setTargetFrameRate(int fps) {
    targetFrameRate_ = fps <= 0 ? -1 : fps;
    changed();
}

void RenderSettings::addListener(std::function<void(const RenderSettings&)> listener) {
    listeners_.push_back(std::move(listener));
}

// A listener that calls a setter re-enters this method: the nested round of calls runs to its end
// before the outer one goes on.
void RenderSettings::changed() {
    ++revision_;
    const auto snapshot = listeners_;  // a listener may add listeners
    for (const auto& l : snapshot) l(*this);
}

}  // namespace laga
