/*
 * Lists a panel's one field, its colour, for a reflection visitor.
 */
#include "platform/ui/Panel.h"

#include "platform/ui/UiFields.h"

namespace laga {

void Panel::reflect(FieldVisitor& v) {
    reflectColor(v, "color", color);
}

}  // namespace laga
