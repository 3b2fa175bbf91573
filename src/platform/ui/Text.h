#pragma once
// A text label drawn in its RectTransform's rectangle.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace laga {

// clang-format off
/// Where text sits in its rectangle.
enum class TextAlignment : uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
// clang-format on
inline constexpr std::array<std::string_view, 9> kTextAlignmentNames = {
    "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};

/// A label: UTF-8 text in one font size and colour.
class Text : public Component {
    LAGA_COMPONENT(Text)
public:
    /// The shown text, UTF-8.
    std::string text;
    /// Reference pixels; usually 14 to 48.
    int32_t fontSize = 24;
    Color color = Color::white();
    TextAlignment alignment = TextAlignment::UpperLeft;

    void reflect(FieldVisitor& v) override;
};

}  // namespace laga
