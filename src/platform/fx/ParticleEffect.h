#pragma once
// A particle effect on a scene object: bursts of sparks, dust or petals emitted from the
// object's position, aged by the scene's ParticleSystemWorld and drawn by the renderer.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/fx/Particle.h"

namespace laga {

/// The settings of an effect, for designated initialisers:
/// `addComponent<ParticleEffect>(ParticleSettings{.burstCount = 12, .looping = true})`.
struct ParticleSettings {
    /// Particles emitted at once by each `play`.
    int32_t burstCount = 24;
    /// Seconds each particle lives.
    float lifetime = 0.8f;
    /// Launch speed, world units per second (each particle gets 80 to 100 % of it).
    float speed = 3;
    /// Cone of launch directions around the object's up axis: 0 straight up it, 0.5 a
    /// hemisphere, 1 every direction.
    float spread = 0.5f;
    /// Vertical acceleration, world units per second squared (negative pulls down).
    float gravity = -4;
    /// Size at emission and at the end of life, world units.
    float startSize = 0.2f;
    float endSize = 0.05f;
    /// Colour at emission and at the end of life.
    Color startColor = Color::white();
    Color endColor = Color::white().withAlpha(0);
    /// After the burst, keeps emitting `emissionRate` particles per second until `stop`.
    bool looping = false;
    /// Particles per second of a looping effect.
    float emissionRate = 20;
    /// Plays once when the object is made.
    bool playOnAwake = false;
    /// Most live particles of this effect; emission beyond it is dropped.
    int32_t maxParticles = 500;
    /// Seed of the effect's own random stream; 0 derives one from the object's name. The
    /// game's random source is never drawn from, so effects don't change game results.
    int32_t seed = 0;
};

/// A particle effect. `play` emits a burst at the object's world position; the scene's
/// ParticleSystemWorld ages and moves the particles after the late step of each frame.
/// Particles live in world space and vanish when the object is removed or deactivated.
class ParticleEffect : public Component, public ParticleSettings {
    LAGA_COMPONENT(ParticleEffect)
public:
    explicit ParticleEffect(ParticleSettings settings = {}) : ParticleSettings(settings) {}

    /// Emits a burst of `burstCount` particles (and starts emission when looping), counts the
    /// play and reports a scene event {"fx", object, object name}. Ignored while the component
    /// is disabled or its object inactive.
    void play();
    /// Stops emitting; the live particles finish their lives.
    void stop();
    /// Removes every live particle at once.
    void clear();
    /// Emitting (looping) or a burst still alive, since the last `play` and before `stop`.
    [[nodiscard]] bool isPlaying() const { return playing_; }
    /// Number of `play` calls that emitted.
    [[nodiscard]] int32_t playCount() const { return playCount_; }
    /// The live particles, for drawing.
    [[nodiscard]] std::span<const Particle> particles() const { return particles_; }

    /// Advances the live particles by `dt` seconds and emits a looping effect's stream.
    /// Particles emitted since the last call are not aged (they are seen where they start).
    /// Called by ParticleSystemWorld.
    void advance(float dt);

    void awake() override;
    void onDisable() override;
    void onDestroy() override;
    void reflect(FieldVisitor& v) override;

private:
    void emit(int count);
    float next01();

    std::vector<Particle> particles_;
    std::size_t aged_ = 0;  // particles_[0, aged_) existed at the last advance
    float emitCarry_ = 0;   // fraction of a particle owed to a looping stream
    uint64_t rng_ = 0;
    bool seeded_ = false;
    bool playing_ = false;
    int32_t playCount_ = 0;
};

}  // namespace laga
