#pragma once
// The light, sky and fog of a scene: one RenderEnvironment per scene, made on first use with
// `scene.system<RenderEnvironment>()` (scene builders set it up; SkyboxRotator turns the sky).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace laga {

/// The sun: one directional light.
struct SunLight {
    /// Direction the light travels (from the sun toward the ground); normalised when used.
    Vec3 direction{-0.45f, -0.8f, 0.35f};
    Color color{1.0f, 0.95f, 0.85f, 1};
    /// Multiplies `color`; usually 1.
    float intensity = 1.1f;
};

/// The sky dome: a vertical gradient with drifting clouds, and the sky material's float
/// properties by name ("_Rotation": degrees about the vertical axis).
struct Sky {
    Color zenithColor{0.28f, 0.52f, 0.86f, 1};
    Color horizonColor{0.78f, 0.87f, 0.95f, 1};
    /// Below the horizon (seen from hills), usually a hazy green-grey.
    Color groundColor{0.45f, 0.5f, 0.42f, 1};
    /// 0 clear .. 1 overcast.
    float cloudCover = 0.45f;
    Color cloudColor{1, 1, 1, 1};
};

/// Scene-wide light, sky and fog, read by the renderer every frame.
class RenderEnvironment : public SceneSystem {
public:
    static constexpr std::string_view kSystemName =
        "RenderEnvironment";  ///< its rows in kSystemTable
    explicit RenderEnvironment(Scene& scene) : scene_(scene) {}

    SunLight sun;
    /// Light from every direction, added to the sun's.
    Color ambientColor{0.42f, 0.45f, 0.52f, 1};
    Sky sky;
    /// Colour distant things fade to; usually the horizon colour.
    Color fogColor{0.74f, 0.83f, 0.9f, 1};
    /// Exponential fog density per world unit; 0 for none, usually 0.008.
    float fogDensity = 0.008f;

    /// Sets a float property of the sky material ("_Rotation", "_Exposure").
    void setSkyFloat(std::string_view name, float value);
    /// A float property of the sky material; `fallback` when it was never set.
    [[nodiscard]] float skyFloat(std::string_view name, float fallback = 0) const;
    /// True once `name` has been set.
    [[nodiscard]] bool hasSkyFloat(std::string_view name) const;
    /// The sky's turn about the vertical axis, degrees ("_Rotation").
    [[nodiscard]] float skyRotation() const { return skyFloat("_Rotation"); }

    [[nodiscard]] Scene& scene() const { return scene_; }

private:
    Scene& scene_;
    std::vector<std::pair<std::string, float>> skyFloats_;
};

}  // namespace laga
