/*
 * Places a camera on an orbit around its target and adapts the distance to what stands in between.
 * Each late update first turns input into yaw and pitch and sets the position with the current
 * zoom, then casts a ray towards that position and eases the zoom for the next frame. Yaw, pitch
 * and currentZoom carry over between frames. Without a target both steps do nothing, while the
 * cursor handling still runs.
 */
#include "avatar/TP_Cam.h"

#include "foundation/GameLayers.h"
#include "foundation/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "foundation/InputNames.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace laga {

void TP_Cam::start() {
    // Starting at the full distance avoids opening on the target itself and easing outwards from
    // 0.
    currentZoom = defaultZoomDistance;
    // The renderer keeps name tags from covering the figure this camera follows.
    if (auto* camera = gameObject().getComponent<Camera>()) camera->subject = target;
    Input* input = scene().service<Input>();
    if (Platform::Windows) {
        if (input) {
            input->setCursorLock(CursorLock::Locked);
            input->setCursorVisible(false);
        }
    } else if (Platform::Android) {
        if (input) {
            input->setCursorLock(CursorLock::None);
            input->setCursorVisible(true);
        }
        isAndroid = true;
    }
}

void TP_Cam::lateUpdate() {
    CameraControl();
    HandleZoom();
    UnlockCursor();
}

void TP_Cam::CameraControl() {
    if (!target) return;
    if (const Input* input = scene().service<Input>()) {
        if (Platform::Windows) {
            yaw += input->getAxis(kMouseX) * rotationSpeed;
            // Subtracted because positive pitch looks down: a positive vertical input raises the
            // view.
            pitch -= input->getAxis(kMouseY) * rotationSpeed;
        } else if (Platform::Android) {
            yaw += input->controls().axis(kX) * rotationSpeed;
            pitch -= input->controls().axis(kY) * rotationSpeed;
        }
    }
    pitch = clampf(pitch, minPitch, maxPitch);
    const Vec3 view = Quat::euler(pitch, yaw) * Vec3::forward();
    const Vec3 targetPos = target->position();
    // With pitch 0, yaw 0, zoom 5 and offset.y 2, the camera stands 5 behind the target and 2
    // above it; lookAt then tilts it down to the target.
    transform().setPosition(targetPos - view * currentZoom + Vec3{0, offset.y, 0});
    transform().lookAt(targetPos, Vec3::up());
}

void TP_Cam::HandleZoom() {
    if (!target) return;
    const Vec3 from = target->position();
    // Taken from the placed camera, so the ray includes the height offset. It is cast over the
    // full default distance, not the current one, so it also tells whether there is room to ease
    // back out.
    const Vec3 dir = (transform().position() - from).normalized();
    float wanted = defaultZoomDistance;
    // The village's solid geometry blocks the view; fighters and hit volumes don't.
    const auto hit = PhysicsWorld::of(scene()).raycast(
        from, dir, defaultZoomDistance,
        layerBit(GameLayers::Default) | layerBit(GameLayers::Static));
    // A hit at 3.2 asks for 2.9; a hit at 1.5 would give 1.2 and is raised to minZoomDistance, 2
    // by default.
    if (hit) wanted = clampf(hit->distance - kHitMargin, minZoomDistance, defaultZoomDistance);
    // At rate 5 and 60 frames a second, about a twelfth of the gap closes per frame; the clamp
    // stops a frame longer than 0.2 s from overshooting.
    const float t = clamp01(zoomSpeed * deltaTime());
    currentZoom += (wanted - currentZoom) * t;
}

void TP_Cam::UnlockCursor() {
    if (!isAndroid) return;
    // Repeated every frame because other code, such as the revive in StatsOffline, locks the
    // cursor again.
    if (Input* input = scene().service<Input>()) {
        input->setCursorLock(CursorLock::None);
        input->setCursorVisible(true);
    }
}

void TP_Cam::reflect(FieldVisitor& v) {
    v.ref("target", target);
    v.field("offset", offset);
    v.field("rotationSpeed", rotationSpeed);
    v.field("zoomSpeed", zoomSpeed);
    v.field("minZoomDistance", minZoomDistance);
    v.field("defaultZoomDistance", defaultZoomDistance);
    v.field("pitch", pitch);
    v.field("yaw", yaw);
    v.field("currentZoom", currentZoom);
    v.field("minPitch", minPitch);
    v.field("maxPitch", maxPitch);
    v.field("isAndroid", isAndroid);
}

}  // namespace laga
