#include "platform/physics/MeshCollider.h"

namespace laga {

MeshCollider::MeshCollider() : MeshCollider(Settings{}) {}

MeshCollider::MeshCollider(Settings settings)
    : vertices(std::move(settings.vertices)), indices(std::move(settings.indices)) {
    center = settings.center;
    isTrigger = settings.isTrigger;
    layer = settings.layer;
}

void MeshCollider::reflect(FieldVisitor& visitor) {
    // The triangle arrays are level data, not tunable fields.
    Collider::reflect(visitor);
}

}  // namespace laga
