/*
 * Passes velocity, forces and impulses to a Bullet body through `rec_`, and holds them in pending
 * fields while `rec_` is null. Enabling registers the component with its scene's PhysicsWorld,
 * which `world_` remembers for the disable and destroy calls. Move requests are only stored, so
 * position() read straight after movePosition() still gives the old place.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsInternal.h"

namespace laga {

using detail::fromBt;
using detail::toBt;

Rigidbody::Rigidbody() : Rigidbody(Settings{}) {}

Rigidbody::Rigidbody(const Settings& settings)
    : mass(settings.mass),
      isKinematic(settings.isKinematic),
      useGravity(settings.useGravity),
      freezeRotation(settings.freezeRotation),
      drag(settings.drag) {}

Vec3 Rigidbody::velocity() const {
    return rec_ ? fromBt(rec_->body->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
    if (rec_)
        rec_->body->setLinearVelocity(toBt(v));
    else
        pendingVelocity_ = v;
}

Quat Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::moveRotation(Quat r) {
    moveRotation_ = r.normalized();
}

Vec3 Rigidbody::position() const {
    return transform().position();
}

void Rigidbody::movePosition(Vec3 p) {
    movePosition_ = p;
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (isKinematic) return;
    if (!rec_) {
        // A mass of zero or less divides as 1: an impulse of (0, 6, 0) adds 3 to the pending y
        // velocity at mass 2, but 6 at mass 0.
        if (mode == ForceMode::Impulse)
            pendingVelocity_ += force / (mass > 0 ? mass : 1.0f);
        else
            pendingForce_ += force;
        return;
    }
    if (mode == ForceMode::Impulse)
        rec_->body->applyCentralImpulse(toBt(force));
    else
        rec_->body->applyCentralForce(toBt(force));
}

void Rigidbody::reflect(FieldVisitor& visitor) {
    bool on = enabled();
    visitor.field("enabled", on);
    // Calling setEnabled only on a change means a visitor that merely reads cannot switch the
    // component.
    if (on != enabled()) setEnabled(on);
    visitor.field("mass", mass);
    visitor.field("isKinematic", isKinematic);
    visitor.field("useGravity", useGravity);
    visitor.field("freezeRotation", freezeRotation);
    visitor.field("drag", drag);
    Vec3 v = velocity();
    const Vec3 before = v;
    visitor.field("velocity", v);
    // Likewise, a visitor that leaves the velocity alone writes nothing back to the body.
    if (!(v == before)) setVelocity(v);
}

void Rigidbody::onEnable() {
    world_ = &PhysicsWorld::of(scene());
    world_->bodyEnabled(*this);
}

void Rigidbody::onDisable() {
    if (world_) world_->bodyDisabled(*this);
}

void Rigidbody::onDestroy() {
    if (world_) world_->bodyDestroyed(*this);
    world_ = nullptr;
}

}  // namespace laga
