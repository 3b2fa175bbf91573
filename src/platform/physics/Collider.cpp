/*
 * Connects a collider to its object and its scene's physics world. Tag calls go to the object,
 * while enabling looks up the world and stores it for the later disable and destroy notices.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace laga {

const std::string& Collider::tag() const {
    return gameObject().tag();
}

void Collider::setTag(std::string tag) {
    gameObject().setTag(std::move(tag));
}

bool Collider::compareTag(std::string_view tag) const {
    return gameObject().compareTag(tag);
}

void Collider::reflect(FieldVisitor& visitor) {
    bool on = enabled();
    visitor.field("enabled", on);
    // The visitor works on a copy; a changed value goes through setEnabled, and an unchanged one
    // does nothing.
    if (on != enabled()) setEnabled(on);
    visitor.field("isTrigger", isTrigger);
    visitor.field("layer", layer);
    visitor.field("center", center);
}

void Collider::onEnable() {
    world_ = &PhysicsWorld::of(scene());
    world_->colliderEnabled(*this);
}

void Collider::onDisable() {
    // world_ is null if the collider was never enabled, and then there is no world to tell.
    if (world_) world_->colliderDisabled(*this);
}

void Collider::onDestroy() {
    if (world_) world_->colliderDestroyed(*this);
    world_ = nullptr;
}

}  // namespace laga
