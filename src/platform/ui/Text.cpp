/*
 * Lists a label's text, size, colour and alignment, the last with its table of names.
 */
#include "platform/ui/Text.h"

#include "platform/ui/UiFields.h"

namespace laga {

void Text::reflect(FieldVisitor& v) {
    v.field("text", text);
    v.field("fontSize", fontSize);
    reflectColor(v, "color", color);
    reflectEnum(v, "alignment", alignment, kTextAlignmentNames);
}

}  // namespace laga
