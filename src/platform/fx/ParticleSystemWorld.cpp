/*
 * Keeps a non-owning list of effects, which enter when they wake and leave when they are
 * destroyed, and advances the active ones after the late step.
 */
#include "platform/fx/ParticleSystemWorld.h"

#include <algorithm>

namespace laga {

void ParticleSystemWorld::add(ParticleEffect& effect) {
    if (std::find(effects_.begin(), effects_.end(), &effect) == effects_.end())
        effects_.push_back(&effect);
}

void ParticleSystemWorld::remove(ParticleEffect& effect) {
    std::erase(effects_, &effect);
}

std::size_t ParticleSystemWorld::liveParticleCount() const {
    std::size_t n = 0;
    for (const auto* e : effects_) n += e->particles().size();
    return n;
}

void ParticleSystemWorld::afterLateUpdate(float dt) {
    // A disabled effect stays listed and is merely skipped.
    for (std::size_t i = 0; i < effects_.size(); ++i)
        if (effects_[i]->isActiveAndEnabled()) effects_[i]->advance(dt);
}

}  // namespace laga
