#pragma once
// A colour as four floats, shared by the UI model, particle effects and the renderer.

namespace laga {

/// A linear RGBA colour; each channel usually 0..1 (alpha 1 is opaque).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr bool operator==(const Color&) const = default;
    /// The same colour with alpha `alpha`.
    [[nodiscard]] constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    /// Fully transparent black.
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

/// Channel-wise blend from `a` (t = 0) to `b` (t = 1); `t` is not clamped.
inline constexpr Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace laga
