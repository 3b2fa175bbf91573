/*
 * Hands the pacing values to the render settings at start; without that service nothing changes.
 */
#include "services/FPS.h"

#include "platform/core/Scene.h"
#include "platform/render/RenderSettings.h"

namespace laga {

void FPS::start() {
    RenderSettings* render = scene().service<RenderSettings>();
    if (!render) return;
    render->setVSyncCount(0);
    render->setTargetFrameRate(kTargetFrameRate);
}

}  // namespace laga
