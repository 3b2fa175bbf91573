#pragma once
// Short texts that rise from a point in the world and fade (damage numbers), kept per scene
// and drawn by the renderer over the 3D view. Presentation only: nothing reads them back.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace laga {

/// One rising text.
struct FloatingText {
    Vec3 position;     ///< where it started, world units
    std::string text;  ///< "12"
    Color color = Color::white();
    float size = 28;        ///< reference pixels at 1280 × 720
    float lifetime = 0.9f;  ///< seconds shown
    float rise = 1.2f;      ///< world units it climbs over its lifetime
    float age = 0;          ///< seconds since it was added
};

/// The scene's rising texts. Made on first use: `scene.system<FloatingTexts>()`. Aged after the
/// late step of each frame; a text past its lifetime is dropped.
class FloatingTexts : public SceneSystem {
public:
    static constexpr std::string_view kSystemName = "FloatingTexts";  ///< its row in kSystemTable

    explicit FloatingTexts(Scene&) {}

    /// Most texts kept at once; the oldest goes first beyond it.
    static constexpr std::size_t kMaxTexts = 64;

    void add(FloatingText text);
    [[nodiscard]] std::span<const FloatingText> texts() const { return texts_; }

    void afterLateUpdate(float dt) override;

private:
    std::vector<FloatingText> texts_;
};

}  // namespace laga
