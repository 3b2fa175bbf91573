/*
 * Simulates one effect's particles. The play call adds a burst to a vector; advance then ages,
 * moves and recolours what is there, drops the dead and feeds a looping stream. Both add particles
 * through emit, which draws from a private random stream. New particles go at the end, so the
 * count stored by the last advance tells which ones are due for ageing.
 */
#include "platform/fx/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/fx/ParticleSystemWorld.h"

namespace laga {

namespace {

/// FNV-1a of the object name: a stable seed for effects that don't set one.
uint64_t hashName(std::string_view name) {
    uint64_t h = 1469598103934665603ull;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

/// Two unit vectors perpendicular to `axis` and to each other.
void basisAround(Vec3 axis, Vec3& u, Vec3& v) {
    // Crossing the axis with a nearly parallel vector gives almost zero, which has no usable
    // direction, so a steep axis such as (0, 1, 0) takes the sideways helper.
    const Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3::up() : Vec3::right();
    u = cross(axis, helper).normalized();
    v = cross(axis, u);
}

}  // namespace

float ParticleEffect::next01() {
    // splitmix64: small, fast and the same on every platform.
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);  // [0, 1)
}

void ParticleEffect::emit(int count) {
    if (!seeded_) {
        // Done once per effect, so later bursts carry on the same stream. Going through uint32_t,
        // seed -1 becomes 4294967295 instead of a sign-extended 64-bit value.
        rng_ = seed != 0 ? static_cast<uint64_t>(static_cast<uint32_t>(seed))
                         : hashName(gameObject().name());
        seeded_ = true;
    }
    // Signed arithmetic, so a maxParticles lowered below the live count gives 0 and not a huge
    // unsigned number. With 500 allowed and 490 alive, a burst of 24 adds 10.
    const auto room =
        std::max<std::ptrdiff_t>(0, static_cast<std::ptrdiff_t>(maxParticles) -
                                        static_cast<std::ptrdiff_t>(particles_.size()));
    count = static_cast<int>(std::min<std::ptrdiff_t>(count, room));
    if (count <= 0) return;

    const Vec3 origin = transform().position();
    Vec3 axis = transform().up().normalized();
    if (axis == Vec3::zero()) axis = Vec3::up();
    Vec3 u, v;
    basisAround(axis, u, v);
    const float maxAngle = clamp01(spread) * kPi;
    const float cosMax = std::cos(maxAngle);
    for (int i = 0; i < count; ++i) {
        // Uniform over the cap of the unit sphere within `maxAngle` of the axis.
        const float cosT = 1 - next01() * (1 - cosMax);
        const float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
        const float phi = next01() * 2 * kPi;
        const Vec3 dir = axis * cosT + (u * std::cos(phi) + v * std::sin(phi)) * sinT;
        const float launch = speed * (0.8f + 0.2f * next01());
        particles_.push_back({origin, dir * launch, 0, lifetime, startSize, startColor});
    }
}

void ParticleEffect::play() {
    if (!isActiveAndEnabled()) return;
    ++playCount_;
    playing_ = true;
    emitCarry_ = 0;
    emit(burstCount);
    SceneEvents& events = scene().events();
    if (events.hasListeners()) events.emit({"fx", &gameObject(), gameObject().name()});
}

void ParticleEffect::stop() {
    playing_ = false;
}

void ParticleEffect::clear() {
    particles_.clear();
    aged_ = 0;
}

void ParticleEffect::advance(float dt) {
    const std::size_t old = std::min(aged_, particles_.size());
    for (std::size_t i = 0; i < old; ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;  // erased below
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
        const float t = p.lifetime > 0 ? p.age / p.lifetime : 1;
        p.size = startSize + (endSize - startSize) * t;
        p.color = lerp(startColor, endColor, t);
    }
    // Stable, so the particles not yet aged stay at the end.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (playing_ && looping && emissionRate > 0) {
        // At 20 per second and steps of 0.02 s the carry goes 0.4, 0.8, 1.2; the third step emits
        // one particle and keeps 0.2.
        emitCarry_ += emissionRate * dt;
        const int whole = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(whole);
        emit(whole);
    }
    // Taken after the stream's emission: those particles are aged by the next advance, while a
    // burst added between two calls lies beyond this mark and sits one out.
    aged_ = particles_.size();
    if (playing_ && !looping && particles_.empty()) playing_ = false;
}

void ParticleEffect::awake() {
    scene().system<ParticleSystemWorld>().add(*this);
    if (playOnAwake) play();
}

void ParticleEffect::onDisable() {
    stop();
    clear();
}

void ParticleEffect::onDestroy() {
    if (auto* world = scene().findSystem<ParticleSystemWorld>()) world->remove(*this);
}

void ParticleEffect::reflect(FieldVisitor& v) {
    v.field("burstCount", burstCount);
    v.field("lifetime", lifetime);
    v.field("speed", speed);
    v.field("spread", spread);
    v.field("gravity", gravity);
    v.field("startSize", startSize);
    v.field("endSize", endSize);
    v.field("looping", looping);
    v.field("emissionRate", emissionRate);
    v.field("playOnAwake", playOnAwake);
    v.field("maxParticles", maxParticles);
    v.field("seed", seed);
    v.field("playCount", playCount_);
    bool playing = playing_;  // read-only: changes come from play and stop
    v.field("isPlaying", playing);
}

}  // namespace laga
