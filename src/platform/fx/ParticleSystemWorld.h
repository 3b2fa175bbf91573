#pragma once
// The per-scene system that ages every particle effect of a scene.

#include <span>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/fx/ParticleEffect.h"

namespace laga {

/// Ages the particles of every effect in the scene after the late step of each frame
/// (`afterLateUpdate`), and lists the effects for drawing. Made on first use by the first
/// effect that wakes: `scene.system<ParticleSystemWorld>()`.
class ParticleSystemWorld : public SceneSystem {
public:
    static constexpr std::string_view kSystemName =
        "ParticleSystemWorld";  ///< its rows in kSystemTable
    explicit ParticleSystemWorld(Scene& scene) : scene_(scene) {}

    /// Every woken effect that is still there, in waking order.
    [[nodiscard]] std::span<ParticleEffect* const> effects() const { return effects_; }
    /// The live particles of `effect`.
    [[nodiscard]] std::span<const Particle> particles(const ParticleEffect& effect) const {
        return effect.particles();
    }
    /// Live particles of every effect together.
    [[nodiscard]] std::size_t liveParticleCount() const;
    [[nodiscard]] Scene& scene() const { return scene_; }

    /// Called by ParticleEffect when it wakes and when it is removed.
    void add(ParticleEffect& effect);
    void remove(ParticleEffect& effect);

    void afterLateUpdate(float dt) override;

private:
    Scene& scene_;
    std::vector<ParticleEffect*> effects_;
};

}  // namespace laga
