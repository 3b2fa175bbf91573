/*
 * Links a component to the scene's NavWorld, which does the actual walking. onEnable joins that
 * world, and the movement calls forward to it through world_. While world_ is null they return
 * false or zero, or do nothing.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/GameObject.h"
#include "platform/nav/NavWorld.h"

namespace laga {

NavMeshAgent::~NavMeshAgent() {
    // Handles an agent destroyed while still joined; world_ is null if the world went first.
    if (world_) world_->leave(*this);
}

void NavMeshAgent::onEnable() {
    NavWorld::of(scene()).join(*this);
}

void NavMeshAgent::onDisable() {
    if (world_) world_->leave(*this);
}

bool NavMeshAgent::setDestination(Vec3 target) {
    return world_ && world_->requestDestination(*this, target);
}

Vec3 NavMeshAgent::destination() const {
    return hasDestination_ ? destination_ : transform().position();
}

Vec3 NavMeshAgent::velocity() const {
    return world_ ? world_->agentVelocity(*this) : Vec3{};
}

void NavMeshAgent::setVelocity(Vec3 velocity) {
    if (world_) world_->setAgentVelocity(*this, velocity);
}

float NavMeshAgent::remainingDistance() const {
    return world_ ? world_->agentRemainingDistance(*this) : 0.0f;
}

bool NavMeshAgent::hasPath() const {
    return world_ && world_->agentHasPath(*this);
}

bool NavMeshAgent::warp(Vec3 position) {
    return world_ && world_->warpAgent(*this, position);
}

void NavMeshAgent::reflect(FieldVisitor& v) {
    v.field("speed", speed);
    v.field("acceleration", acceleration);
    v.field("angularSpeed", angularSpeed);
    v.field("radius", radius);
    v.field("height", height);
    v.field("stoppingDistance", stoppingDistance);
    v.field("isStopped", stopped_);
    // Velocity and destination live in the crowd: a visitor that writes them sets them.
    const Vec3 oldVelocity = velocity();
    // The visitor works on a copy, so one that only reads causes no setVelocity call.
    Vec3 vel = oldVelocity;
    v.field("velocity", vel);
    if (!(vel == oldVelocity)) setVelocity(vel);
    const Vec3 oldDestination = destination();
    Vec3 dest = oldDestination;
    v.field("destination", dest);
    // With no destination set, dest starts as the object's own position. Setting it
    // unconditionally would turn a plain read into a request to walk there.
    if (!(dest == oldDestination)) setDestination(dest);
}

}  // namespace laga
