#include "services/SkyboxRotator.h"

#include "platform/render/Light.h"

namespace laga {

void SkyboxRotator::update() {
    // Only a scene that set up its environment has a sky to turn; don't make one here.
    auto* environment = scene().findSystem<RenderEnvironment>();
    if (!environment) return;
    // Multiplied in double: the game time grows without bound over a long session.
    environment->setSkyFloat("_Rotation",
                             static_cast<float>(clock().time * static_cast<double>(rotationSpeed)));
}

void SkyboxRotator::reflect(FieldVisitor& v) {
    v.field("rotationSpeed", rotationSpeed);
}

}  // namespace laga
