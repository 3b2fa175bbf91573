/*
 * Ties the window, the scene renderer and the UI into one frame: settled settings first, then the
 * 3D scene or a plain clear, then the UI on top, with timings taken around it. create() registers
 * the renderer as the window's listener only once both parts are set up, and the destructor takes
 * it off again, so the window must outlive the renderer.
 */
#include "platform/render/gl/Renderer.h"

#include <SDL.h>

#include "platform/render/RenderSettings.h"

namespace laga::gl {

Result<std::unique_ptr<Renderer>> Renderer::create(Window& window) {
    std::unique_ptr<Renderer> r(new Renderer(window));
    if (Status scene = r->scene_.init(); !scene) return Failure{scene.error()};
    if (Status ui = r->ui_.init(window); !ui) return Failure{ui.error()};
    window.setListener(r.get());
    return r;
}

Renderer::~Renderer() {
    window_.setListener(nullptr);
}

void Renderer::applySettings() {
    // Comparing revisions keeps this to one integer test in frames where no setting changed.
    if (!settings_ || settings_->revision() == appliedRevision_) return;
    appliedRevision_ = settings_->revision();
    window_.applySettings(*settings_);
    scene_.textures().setMipmapLimit(settings_->globalTextureMipmapLimit());
}

void Renderer::draw(Scene* scene) {
    const uint64_t start = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    applySettings();
    FrameStats stats;
    // The first frame has no predecessor to measure from and reports 0.
    stats.frameMs = lastFrame_ ? static_cast<float>((start - lastFrame_) * 1000.0 / freq) : 0;
    lastFrame_ = start;
    static const RenderSettings defaults;
    const QualityLevel& quality = (settings_ ? *settings_ : defaults).quality();
    const Size drawable = window_.drawableSize();
    if (scene)
        scene_.render(*scene, drawable, quality, stats);
    else
        scene_.clear(drawable, {0.08f, 0.06f, 0.05f, 1});
    ui_.frame(scene, scene_.lastView(), drawable, overlay_, stats);
    stats.cpuMs = static_cast<float>((SDL_GetPerformanceCounter() - start) * 1000.0 / freq);
    stats_ = stats;
}

}  // namespace laga::gl
