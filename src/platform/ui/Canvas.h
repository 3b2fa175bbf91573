#pragma once
// The root of a UI: widgets below it are laid out in its rectangle and drawn in its space.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace laga {

/// Where a canvas is drawn.
enum class RenderMode : uint8_t {
    ScreenSpace,  ///< over the whole screen, scaled from the reference size
    WorldSpace,   ///< on a plane at the canvas object's transform (health bars, name tags)
};
inline constexpr std::array<std::string_view, 2> kRenderModeNames = {"ScreenSpace", "WorldSpace"};

/// A UI root. Children's sizes and offsets are in reference pixels: a screen-space canvas
/// scales them to the screen (see `scaleFactor`); a world-space canvas keeps them as canvas
/// pixels of `worldUnitsPerPixel` world units each.
class Canvas : public Component {
    LAGA_COMPONENT(Canvas)
public:
    RenderMode renderMode = RenderMode::ScreenSpace;
    /// The screen size the layout is designed for, in pixels; usually 1280 x 720.
    Vec2 referenceSize{1280, 720};
    /// How the scale follows the screen: 0 by width, 1 by height, between them a blend.
    float matchWidthOrHeight = 0.5f;
    /// Canvases with a higher order draw over those with a lower one.
    int32_t sortOrder = 0;
    /// World units per canvas pixel of a world-space canvas; usually 0.01.
    float worldUnitsPerPixel = 0.01f;
    /// A world-space canvas is hidden while a collider on one of these layers (a mask of
    /// layer bits) lies between the camera and it; 0: never hidden.
    int32_t hiddenBehindLayers = 0;
    /// A world-space canvas turned, each time it is drawn, the way the camera looks. Nobody
    /// turns it while it is not drawn.
    bool facesCamera = false;  // not reflected: set while the component asking for it is on

    /// Screen pixels per reference pixel for a screen `screenSize` pixels big; 1 in world space.
    [[nodiscard]] float scaleFactor(Vec2 screenSize) const;
    /// The canvas's own rectangle: the whole screen in screen space; in world space a
    /// `referenceSize` rectangle centred on the canvas object (in canvas pixels).
    [[nodiscard]] Rect rootRect(Vec2 screenSize) const;

    void reflect(FieldVisitor& v) override;
};

}  // namespace laga
