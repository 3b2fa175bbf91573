/*
 * Builds a box collider from its settings and adds its size to the fields that the base class
 * reflects.
 */
#include "platform/physics/BoxCollider.h"

namespace laga {

BoxCollider::BoxCollider() : BoxCollider(Settings{}) {}

BoxCollider::BoxCollider(const Settings& settings) : size(settings.size) {
    center = settings.center;
    isTrigger = settings.isTrigger;
    layer = settings.layer;
}

void BoxCollider::reflect(FieldVisitor& visitor) {
    Collider::reflect(visitor);
    visitor.field("size", size);
}

}  // namespace laga
