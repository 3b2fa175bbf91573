#include "platform/core/Transform.h"

#include <vector>

#include "platform/core/GameObject.h"

namespace laga {

namespace {
Vec3 mul(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
Vec3 div(Vec3 a, Vec3 b) {
    auto safe = [](float n, float d) { return d == 0 ? 0.0f : n / d; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

/// The world frame of `t`, composed once from the root down (each parent's frame is used
/// by its child as it is made, so a chain of depth d costs d compositions, not d squared).
/// A root's rotation is its local rotation as set; below it every rotation is normalised.
WorldFrame worldFrame(const Transform& t) {
    constexpr std::size_t kInline = 32;
    const Transform* inlineChain[kInline];
    std::vector<const Transform*> deepChain;
    std::size_t depth = 0;
    for (const Transform* at = &t; at; at = at->parent()) {
        if (depth < kInline) {
            inlineChain[depth] = at;
        } else {
            if (deepChain.empty()) deepChain.assign(inlineChain, inlineChain + kInline);
            deepChain.push_back(at);
        }
        ++depth;
    }
    const Transform* const* chain = deepChain.empty() ? inlineChain : deepChain.data();
    const Transform& root = *chain[depth - 1];
    WorldFrame w{root.localPosition, root.localRotation, root.localScale};
    for (std::size_t i = depth - 1; i-- > 0;) {
        const Transform& c = *chain[i];
        w = {w.position + w.rotation * mul(w.scale, c.localPosition),
             (w.rotation * c.localRotation).normalized(), mul(w.scale, c.localScale)};
    }
    return w;
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

WorldFrame Transform::world() const {
    return parent() ? worldFrame(*this) : WorldFrame{localPosition, localRotation, localScale};
}

Vec3 Transform::position() const {
    return parent() ? worldFrame(*this).position : localPosition;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition = p ? p->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    return parent() ? worldFrame(*this).rotation : localRotation;
}

void Transform::setRotation(Quat world) {
    const Transform* p = parent();
    localRotation = p ? (p->rotation().conjugate() * world).normalized() : world.normalized();
}

Vec3 Transform::lossyScale() const {
    return parent() ? worldFrame(*this).scale : localScale;
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 dir = target - position();
    if (dir.normalized().lengthSquared() == 0) return;
    setRotation(Quat::lookRotation(dir, worldUp));
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return worldFrame(*this).point(local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const WorldFrame w = worldFrame(*this);
    return div(w.rotation.conjugate() * (world - w.position), w.scale);
}

}  // namespace laga
