#pragma once
// The camera a scene is seen through.

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/render/Mat4.h"

namespace laga {

class Scene;

/// A perspective camera at its object's transform, looking along the object's forward (+z)
/// axis with its up (+y) axis up.
class Camera : public Component {
    LAGA_COMPONENT(Camera)
public:
    /// Vertical field of view, degrees; usually 60.
    float fieldOfView = 60;
    /// Nearest drawn distance, world units; usually 0.1.
    float nearClipPlane = 0.1f;
    /// Farthest drawn distance, world units; usually 400.
    float farClipPlane = 400;
    /// The scene is drawn through the main camera ("the main camera" of game logic).
    bool isMain = true;
    /// The point this camera follows (a player's head), if any. Name tags and bars nearer the
    /// camera than it are faded where they would cover the figure below it.
    Ref<Transform> subject;

    /// The first camera with `isMain` whose object is active and which is enabled; null if
    /// there is none.
    static Camera* main(const Scene& scene);

    /// World to view space (the inverse of the camera's pose, scale ignored).
    [[nodiscard]] Mat4 viewMatrix() const;
    /// View to clip space for a viewport `aspect` (width / height) wide.
    [[nodiscard]] Mat4 projectionMatrix(float aspect) const;
    /// Where `world` appears: x and y 0..1 across the viewport from the lower left, z the
    /// distance in front of the camera (negative behind it).
    [[nodiscard]] Vec3 worldToViewportPoint(Vec3 world, float aspect) const;

    void reflect(FieldVisitor& v) override;
};

}  // namespace laga
