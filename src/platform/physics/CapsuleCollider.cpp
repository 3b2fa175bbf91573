/*
 * Builds a capsule collider from its settings and adds radius and height to the fields that the
 * base class reflects.
 */
#include "platform/physics/CapsuleCollider.h"

namespace laga {

CapsuleCollider::CapsuleCollider() : CapsuleCollider(Settings{}) {}

CapsuleCollider::CapsuleCollider(const Settings& settings)
    : radius(settings.radius), height(settings.height) {
    // Inherited fields are assigned here because an initialiser list cannot name base-class
    // members.
    center = settings.center;
    isTrigger = settings.isTrigger;
    layer = settings.layer;
}

void CapsuleCollider::reflect(FieldVisitor& visitor) {
    Collider::reflect(visitor);
    visitor.field("radius", radius);
    visitor.field("height", height);
}

}  // namespace laga
