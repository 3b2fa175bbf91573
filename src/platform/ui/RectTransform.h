#pragma once
// The layout rectangle of a widget, placed relative to its parent's rectangle.

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace laga {

class Canvas;

/// Places a widget in its parent's rectangle. The anchors mark fractions of the parent
/// rectangle (0,0 lower-left, 1,1 upper-right); equal anchors pin the widget to a point, spread
/// anchors stretch it. `sizeDelta` is the size beyond the anchors' span and `anchoredPosition`
/// the offset of the pivot from the anchor point, both in reference pixels (scaled by the
/// canvas). The parent rectangle is that of the nearest ancestor with a RectTransform or a
/// Canvas; with no canvas above, the screen at scale 1.
class RectTransform : public Component {
    LAGA_COMPONENT(RectTransform)
public:
    /// Lower-left anchor, fractions of the parent rectangle.
    Vec2 anchorMin{0.5f, 0.5f};
    /// Upper-right anchor, fractions of the parent rectangle.
    Vec2 anchorMax{0.5f, 0.5f};
    /// The point of this rectangle that `anchoredPosition` places, fractions of its size.
    Vec2 pivot{0.5f, 0.5f};
    /// Offset of the pivot from the anchor point, reference pixels.
    Vec2 anchoredPosition{};
    /// Size added to the anchors' span, reference pixels (the whole size for pinned anchors).
    Vec2 sizeDelta{100, 100};

    /// The rectangle in screen pixels for a screen `screenSize` big (in canvas pixels under a
    /// world-space canvas). On a Canvas's own object it is the canvas's root rectangle.
    [[nodiscard]] Rect worldRect(Vec2 screenSize) const;
    /// This rectangle placed in `parent`, with `scale` screen pixels per reference pixel.
    [[nodiscard]] Rect placeIn(Rect parent, float scale) const;
    /// The nearest Canvas on this object or above it, or null.
    [[nodiscard]] Canvas* canvas() const;

    void reflect(FieldVisitor& v) override;
};

}  // namespace laga
