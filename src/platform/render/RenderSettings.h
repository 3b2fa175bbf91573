#pragma once
// Render settings of the game: quality level, global texture mipmap limit, vertical sync and
// target frame rate. The app provides one through the ServiceRegistry
// (`scene.service<RenderSettings>()`); game logic changes it and the window backend follows.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace laga {

/// What one quality level turns on.
struct QualityLevel {
    std::string_view name;
    /// Sun shadows drawn.
    bool shadows = false;
    /// Shadow map width and height, texels (0 without shadows).
    int shadowMapSize = 0;
    /// Shadows reach this far from the camera, world units.
    float shadowDistance = 0;
    /// Multisample anti-aliasing samples (1 = off).
    int msaaSamples = 1;
    /// Fraction of the window's pixels rendered, 0.5..1 (the lowest levels draw smaller).
    float renderScale = 1;
    /// Anisotropic texture filtering, 1 = off.
    float anisotropy = 1;
    /// Drifting clouds on the sky dome.
    bool skyClouds = true;
    /// Most particles drawn per effect.
    int maxParticlesPerEffect = 500;
};

/// The quality levels by index, 0 (fastest) to 5 (finest). The settings screen uses levels 2
/// (no shadows, no anti-aliasing), 3 (1024 shadows) and 4 (2048 shadows, 4x MSAA).
inline constexpr std::array<QualityLevel, 6> kQualityLevels = {{
    {"Minimum", false, 0, 0, 1, 0.6f, 1, false, 60},
    {"Basic", false, 0, 0, 1, 0.8f, 1, false, 150},
    {"Simple", false, 0, 0, 1, 1.0f, 1, true, 300},
    {"Balanced", true, 1024, 40, 1, 1.0f, 2, true, 500},
    {"Rich", true, 2048, 60, 4, 1.0f, 4, true, 500},
    {"Maximum", true, 4096, 80, 8, 1.0f, 8, true, 1000},
}};

/// The render settings service. Every change calls the listeners (the backend applies it).
/// Game thread only.
class RenderSettings {
public:
    /// Starts at quality level 3, full texture resolution, vsync on (1), no frame cap (-1).
    RenderSettings() = default;

    /// Skips the top `limit` mip levels of every texture (0 full resolution, 1 half, 2 quarter,
    /// 3 eighth). Negative values count as 0.
    void setGlobalTextureMipmapLimit(int limit);
    [[nodiscard]] int globalTextureMipmapLimit() const { return mipmapLimit_; }

    /// Switches to quality level `index` (0..5; others are ignored). The GL backend applies
    /// every part of a level, expensive ones (shadow maps, multisampling) included, from its
    /// next frame; `applyExpensiveChanges` is kept for tools (`expensiveChangesPending`).
    void setQualityLevel(int index, bool applyExpensiveChanges = true);
    [[nodiscard]] int qualityLevel() const { return qualityLevel_; }
    /// The settings of the current level.
    [[nodiscard]] const QualityLevel& quality() const { return kQualityLevels[qualityLevel_]; }
    /// The last `applyExpensiveChanges` passed with a level change.
    [[nodiscard]] bool expensiveChangesPending() const { return applyExpensive_; }
    /// Names of every level, by index.
    [[nodiscard]] static std::vector<std::string_view> qualityLevelNames();

    /// Frames to wait per screen refresh: 0 off, 1 every refresh, 2 every second one.
    void setVSyncCount(int count);
    [[nodiscard]] int vSyncCount() const { return vSyncCount_; }

    /// Frames per second the game aims for; -1 for no cap (the backend sleeps to keep it when
    /// vsync is off).
    void setTargetFrameRate(int fps);
    [[nodiscard]] int targetFrameRate() const { return targetFrameRate_; }

    /// Counts every change; the backend compares it to what it applied last.
    [[nodiscard]] uint32_t revision() const { return revision_; }
    /// Called after every change.
    void addListener(std::function<void(const RenderSettings&)> listener);

private:
    void changed();

    int mipmapLimit_ = 0;
    int qualityLevel_ = 3;
    bool applyExpensive_ = true;
    int vSyncCount_ = 1;
    int targetFrameRate_ = -1;
    uint32_t revision_ = 0;
    std::vector<std::function<void(const RenderSettings&)>> listeners_;
};

}  // namespace laga
