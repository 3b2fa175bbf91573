/*
 * Finds a scene's main camera and projects world points through a camera: world to view space,
 * then to clip space, then a divide by w.
 */
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace laga {

Camera* Camera::main(const Scene& scene) {
    return scene.findFirst<Camera>(
        [](const Camera& camera) { return camera.isMain && camera.isActiveAndEnabled(); });
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    return Mat4::trs(t.position(), t.rotation()).inverse();
}

Mat4 Camera::projectionMatrix(float aspect) const {
    return Mat4::perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Vec3 Camera::worldToViewportPoint(Vec3 world, float aspect) const {
    const Vec3 view = viewMatrix().transformPoint(world);
    float w = 1;
    const Vec3 clip = projectionMatrix(aspect).transformHomogeneous(view, w);
    // A point with w of 0 has no projection, so it gets the viewport's middle at depth 0.
    if (w == 0) return {0.5f, 0.5f, 0};
    // After the divide -1..1 becomes 0..1, so 0 lands on 0.5.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

void Camera::reflect(FieldVisitor& v) {
    v.field("fieldOfView", fieldOfView);
    v.field("nearClipPlane", nearClipPlane);
    v.field("farClipPlane", farClipPlane);
    v.field("isMain", isMain);
    v.ref("subject", subject);
}

}  // namespace laga
