#pragma once
// A picture or a fill bar (health, cooldowns) drawn in its RectTransform's rectangle.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace laga {

/// How a partly filled image is cut.
enum class FillMethod : uint8_t {
    Horizontal,  ///< filled from the left edge
    Vertical,    ///< filled from the bottom edge
    Radial,      ///< filled clockwise from the top, like a clock hand
};
inline constexpr std::array<std::string_view, 3> kFillMethodNames = {"Horizontal", "Vertical",
                                                                     "Radial"};

/// A tinted sprite, shown `fillAmount` full.
class Image : public Component {
    LAGA_COMPONENT(Image)
public:
    /// Tint multiplied into the sprite (the whole colour when there is no sprite).
    Color color = Color::white();
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Name of the sprite the renderer draws; empty for a plain rectangle.
    std::string sprite;

    /// How much is shown, 0..1 (1 = all).
    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    /// Sets the fill, clamped into 0..1.
    void setFillAmount(float amount) { fillAmount_ = clamp01(amount); }

    void reflect(FieldVisitor& v) override;

private:
    float fillAmount_ = 1;
};

}  // namespace laga
