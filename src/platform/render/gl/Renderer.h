#pragma once
// The renderer: draws a scene and its UI into the window each frame.
//
// A frame of the app:
//     window.pumpEvents(&input);          // events -> Input, UI
//     game.tick(dt);                      // the scene's frame
//     renderer.draw(game.scene());        // 3D, world canvases, screen canvases, overlay
//     window.present();                   // swap, frame cap
//     input.endFrame();

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Result.h"
#include "platform/render/gl/SceneRenderer.h"
#include "platform/render/gl/UiRenderer.h"
#include "platform/render/gl/Window.h"

namespace laga {
class RenderSettings;
class Scene;
}  // namespace laga

namespace laga::gl {

class Renderer : public WindowEventListener {
public:
    /// Sets up shaders, buffers and the UI on `window`'s context (and becomes its event
    /// listener), or says why it cannot.
    static Result<std::unique_ptr<Renderer>> create(Window& window);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The settings to follow (quality level, mipmap limit, vsync, frame cap); may be null for
    /// the defaults. Changes are applied at the start of the next `draw`.
    void setSettings(RenderSettings* settings) { settings_ = settings; }
    /// Draws one frame of `scene` (null: an empty frame with only the overlay).
    void draw(Scene* scene);
    /// ImGui code run inside every frame after the scene's canvases (lobby, chat, debug
    /// screens). Use the ImGui API directly; the HUD style and fonts are set.
    void setOverlay(std::function<void()> overlay) { overlay_ = std::move(overlay); }

    /// What the last frame cost.
    [[nodiscard]] const FrameStats& stats() const { return stats_; }
    /// Textures still being painted (0 once every material seen so far is uploaded).
    [[nodiscard]] int texturesPending() const { return stats_.texturesPending; }
    /// The view the last frame was seen from.
    [[nodiscard]] const ViewSetup& view() const { return scene_.lastView(); }

    // WindowEventListener
    void onEvent(const SDL_Event& event) override { ui_.processEvent(event); }
    [[nodiscard]] bool capturesMouse() const override { return ui_.capturesMouse(); }
    [[nodiscard]] bool capturesKeyboard() const override { return ui_.capturesKeyboard(); }

private:
    explicit Renderer(Window& window) : window_(window) {}
    void applySettings();

    Window& window_;
    SceneRenderer scene_;
    UiRenderer ui_;
    RenderSettings* settings_ = nullptr;
    uint32_t appliedRevision_ = ~0u;
    std::function<void()> overlay_;
    FrameStats stats_;
    uint64_t lastFrame_ = 0;
};

}  // namespace laga::gl
