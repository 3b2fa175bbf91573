/*
 * Works out the scale and root rectangle of a UI from the screen size, which both calculations
 * ignore in world space.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/ui/UiFields.h"

namespace laga {

float Canvas::scaleFactor(Vec2 screenSize) const {
    if (renderMode == RenderMode::WorldSpace) return 1;
    // A zero or negative size has no finite logarithm, or would be divided by, so the scale falls
    // back to 1.
    if (referenceSize.x <= 0 || referenceSize.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
        return 1;
    // Blend in log space so that a screen twice as wide and half as tall keeps scale 1 at 0.5.
    const float byWidth = std::log2(screenSize.x / referenceSize.x);
    const float byHeight = std::log2(screenSize.y / referenceSize.y);
    const float t = clamp01(matchWidthOrHeight);
    // With a 1280 x 720 reference, a 2560 x 720 screen gives byWidth 1 and byHeight 0, so t = 0.5
    // yields 2^0.5, about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * t);
}

Rect Canvas::rootRect(Vec2 screenSize) const {
    if (renderMode == RenderMode::WorldSpace)
        return {-referenceSize.x * 0.5f, -referenceSize.y * 0.5f, referenceSize.x, referenceSize.y};
    return {0, 0, screenSize.x, screenSize.y};
}

void Canvas::reflect(FieldVisitor& v) {
    reflectEnum(v, "renderMode", renderMode, kRenderModeNames);
    reflectVec2(v, "referenceSize", referenceSize);
    v.field("matchWidthOrHeight", matchWidthOrHeight);
    v.field("sortOrder", sortOrder);
    v.field("worldUnitsPerPixel", worldUnitsPerPixel);
    v.field("hiddenBehindLayers", hiddenBehindLayers);
}

}  // namespace laga
