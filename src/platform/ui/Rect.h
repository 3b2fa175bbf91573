#pragma once
// An axis-aligned rectangle of the UI layout.

#include "platform/ui/Vec2.h"

namespace laga {

/// A rectangle in pixels: `x`, `y` is its lower-left corner, with the origin at the lower-left
/// of the screen and y up (renderers drawing from the top use `fromTop`).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    [[nodiscard]] constexpr Vec2 min() const { return {x, y}; }
    [[nodiscard]] constexpr Vec2 max() const { return {x + width, y + height}; }
    [[nodiscard]] constexpr Vec2 size() const { return {width, height}; }
    [[nodiscard]] constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// True when `p` lies inside or on the edge (for pointer hits).
    [[nodiscard]] constexpr bool contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    /// The same rectangle with `y` measured down from the top of a screen `screenHeight` tall.
    [[nodiscard]] constexpr Rect fromTop(float screenHeight) const {
        return {x, screenHeight - y - height, width, height};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace laga
