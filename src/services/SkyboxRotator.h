#pragma once

#include "platform/core/Component.h"

namespace laga {

/// Turns the sky steadily: each frame the sky's "_Rotation" is the game time times the speed.
/// The angle is absolute (it grows past 360 and follows a speed change at once). In a scene
/// without a render environment (no sky) it does nothing.
class SkyboxRotator : public Component {
    LAGA_COMPONENT(SkyboxRotator)
public:
    float rotationSpeed = 1;  ///< degrees per second

    void update() override;
    void reflect(FieldVisitor& v) override;
};

}  // namespace laga
