#pragma once
// The 3D part of a frame: shadow map, every visible MeshRenderer lit by the sun, ambient light
// and fog (near to far), the sky where nothing covers it, and particles as camera-facing quads.
// Draws straight into the window's framebuffer, or, when the quality level scales the image or
// multisamples it, into an offscreen target resolved into the window's.

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "platform/render/Mat4.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/GlUtil.h"
#include "platform/render/gl/MeshCache.h"
#include "platform/render/gl/TextureCache.h"
#include "platform/render/gl/Window.h"

namespace laga {
class Camera;
class Scene;
class MeshRenderer;
struct Material;
}  // namespace laga

namespace laga::gl {

/// What one frame cost.
struct FrameStats {
    /// Draw calls of the frame in all (scene, shadows, sky, particles, UI).
    int drawCalls = 0;
    /// Of those, the shadow map's.
    int shadowDrawCalls = 0;
    /// Of those, the UI's (ImGui command batches).
    int uiDrawCalls = 0;
    /// Triangles drawn into the scene pass.
    long triangles = 0;
    /// Renderers drawn and renderers skipped as outside the view.
    int renderersDrawn = 0;
    int renderersCulled = 0;
    int particles = 0;
    /// Textures still being painted.
    int texturesPending = 0;
    /// Milliseconds of CPU time spent in `Renderer::draw`.
    float cpuMs = 0;
    /// Milliseconds since the previous frame was drawn (the frame time).
    float frameMs = 0;
    /// Size of the offscreen scene target, pixels, and its samples.
    int targetWidth = 0, targetHeight = 0, samples = 1;
};

/// The camera values a frame is drawn with.
struct ViewSetup {
    Mat4 view;
    Mat4 projection;
    Vec3 position;
    Vec3 forward;
    float farPlane = 400;
    /// The camera's subject (Camera::subject), when it has one.
    bool hasSubject = false;
    Vec3 subject;
};

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Builds shaders and buffers; false with a reason in `error`.
    Status init();
    /// Draws `scene` seen through its main camera (a default view without one) into the
    /// offscreen target and resolves it into the default framebuffer of `drawable` size.
    void render(Scene& scene, Size drawable, const QualityLevel& quality, FrameStats& stats);
    /// Clears the window to `color` (no scene).
    void clear(Size drawable, Color color);

    /// The view the last frame was drawn with (world canvases use it).
    [[nodiscard]] const ViewSetup& lastView() const { return view_; }
    [[nodiscard]] TextureCache& textures() { return textures_; }

private:
    struct Item {
        const MeshCache::Gpu* gpu;
        Mat4 model;
        std::array<float, 9> normal;
        const Material* material;
        GLuint texture;
        bool castShadows;
        bool mirrored;
        Color flash;
    };
    void collect(Scene& scene, const QualityLevel& quality, FrameStats& stats);
    bool ensureTargets(Size size, int samples);
    void releaseTargets();
    void ensureShadowMap(int size);
    [[nodiscard]] Mat4 shadowMatrix(const QualityLevel& quality, Vec3 sunDir) const;
    void drawShadows(const Mat4& lightViewProj, int size, FrameStats& stats);
    void drawSky(Scene& scene, const QualityLevel& quality, FrameStats& stats);
    void drawItems(Scene& scene, const QualityLevel& quality, const Mat4& lightViewProj,
                   FrameStats& stats);
    void drawParticles(Scene& scene, const QualityLevel& quality, FrameStats& stats);
    void resolve(Size drawable);

    /// By index: without (0) and with (1) shadows.
    Program lit_[2];
    /// By index: without (0) and with (1) clouds.
    Program sky_[2];
    Program depth_, particle_;
    TextureCache textures_;
    MeshCache meshes_;
    std::vector<Item> items_;
    ViewSetup view_;
    GLuint emptyVao_ = 0;
    GLuint particleVao_ = 0, particleVbo_ = 0;
    std::vector<float> particleData_;
    // Offscreen target.
    GLuint fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    GLuint resolveFbo_ = 0, resolveRb_ = 0;
    Size targetSize_{};
    int targetSamples_ = 0;
    int maxSamples_ = 1;
    bool windowHasDepth_ = false;
    // Shadows.
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 0;
    long frame_ = 0;
};

}  // namespace laga::gl
