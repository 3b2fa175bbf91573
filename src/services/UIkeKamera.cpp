#include "services/UIkeKamera.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace laga {

void UIkeKamera::lateUpdate() {
    const Camera* camera = Camera::main(scene());
    if (!camera) return;
    transform().lookAt(transform().position() + camera->transform().forward(), Vec3::up());
}

}  // namespace laga
