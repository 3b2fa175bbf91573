#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace laga {

/// The third-person follow camera: orbits its target under mouse or on-screen input within
/// pitch limits, looks at it, pulls in when geometry blocks the view and eases back out.
/// It also keeps the cursor policy: locked and hidden on the desktop, free on touch screens.
class TP_Cam : public Component {
    LAGA_COMPONENT(TP_Cam)
public:
    Ref<Transform> target;          ///< the point orbited and looked at (the avatar's head)
    Vec3 offset{0, 2, -5};          ///< only y is used: added to the camera's height
    float rotationSpeed = 5;        ///< degrees per unit of orbit input per frame
    float zoomSpeed = 5;            ///< zoom easing rate, per second
    float minZoomDistance = 2;      ///< closest the pull-in allows
    float defaultZoomDistance = 5;  ///< distance with a clear view; ray length; maximum
    float pitch = 20;               ///< degrees; positive looks down
    float yaw = 0;                  ///< degrees about the vertical; never wrapped
    float currentZoom = 0;          ///< distance from target along the view direction
    float minPitch = -10;           ///< lower pitch limit, degrees
    float maxPitch = 60;            ///< upper pitch limit, degrees
    bool isAndroid = false;         ///< touch mode: the cursor is freed every frame

    /// The distance kept between a blocking hit and the camera.
    static constexpr float kHitMargin = 0.3f;

    void start() override;
    void lateUpdate() override;
    void reflect(FieldVisitor& v) override;

private:
    void CameraControl();
    void HandleZoom();
    void UnlockCursor();
};

}  // namespace laga
