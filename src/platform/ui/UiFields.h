#pragma once
// Reflection helpers for the UI value types, so widgets list them like any other field:
// a Vec2 as a list of two floats, a Color as a list of four (an enum: `reflectEnum`).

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

}  // namespace laga
