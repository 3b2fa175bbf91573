/*
 * Makes the canvas on the same object face the camera while enabled; without a canvas, nothing
 * happens.
 */
#include "services/UIkeKamera.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace laga {

void UIkeKamera::onEnable() {
    if (auto* canvas = getComponent<Canvas>()) canvas->facesCamera = true;
}

void UIkeKamera::onDisable() {
    if (auto* canvas = getComponent<Canvas>()) canvas->facesCamera = false;
}

}  // namespace laga
