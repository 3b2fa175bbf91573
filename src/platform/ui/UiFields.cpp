/*
 * Hands a vector or colour to a visitor as a float list and copies it back if the length still
 * fits; a list of another length changes nothing.
 */
#include "platform/ui/UiFields.h"

#include <vector>

namespace laga {

void reflectVec2(FieldVisitor& visitor, std::string_view name, Vec2& value) {
    std::vector<float> list{value.x, value.y};
    visitor.field(name, list);
    if (list.size() == 2) value = {list[0], list[1]};
}

void reflectColor(FieldVisitor& visitor, std::string_view name, Color& value) {
    std::vector<float> list{value.r, value.g, value.b, value.a};
    visitor.field(name, list);
    if (list.size() == 4) value = {list[0], list[1], list[2], list[3]};
}

}  // namespace laga
