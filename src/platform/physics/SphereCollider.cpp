/*
 * Builds a sphere collider from its settings and shows a visitor the radius after the base fields.
 */
#include "platform/physics/SphereCollider.h"

namespace laga {

SphereCollider::SphereCollider() : SphereCollider(Settings{}) {}

SphereCollider::SphereCollider(const Settings& settings) : radius(settings.radius) {
    // Inherited members cannot go in the initialiser list, so they are assigned here.
    center = settings.center;
    isTrigger = settings.isTrigger;
    layer = settings.layer;
}

void SphereCollider::reflect(FieldVisitor& visitor) {
    Collider::reflect(visitor);
    visitor.field("radius", radius);
}

}  // namespace laga
