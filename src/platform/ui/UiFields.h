#pragma once
// Reflection helpers for the UI value types, so widgets list them like any other field:
// a Vec2 as a list of two floats, a Color as a list of four, an enum by its name.

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Vec2.h"

namespace laga {

/// Lists `value` as the floats [x, y]; a visitor that writes two floats sets it.
void reflectVec2(FieldVisitor& visitor, std::string_view name, Vec2& value);
/// Lists `value` as the floats [r, g, b, a]; a visitor that writes four floats sets it.
void reflectColor(FieldVisitor& visitor, std::string_view name, Color& value);

/// Lists an enum as its name from `names` (indexed by the enum's value); a visitor that writes
/// one of the names sets it, any other text is ignored.
template <class E, std::size_t N>
void reflectEnum(FieldVisitor& visitor, std::string_view name, E& value,
                 const std::array<std::string_view, N>& names) {
    const auto index = static_cast<std::size_t>(value);
    std::string text(index < N ? names[index] : std::string_view{});
    visitor.field(name, text);
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == text) value = static_cast<E>(i);
}

}  // namespace laga
